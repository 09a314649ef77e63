#!/bin/sh
# Player journeys through the real program, from the splash on, each on a fresh data folder, checked
# the way a player would check them afterwards: the records in the data folder, the log, the screen.
#   journey_test.sh VELOOP LEVEL_FILE CASE SCRATCH
# LEVEL_FILE is pack_a's level file: the solutions come from it, never from this script.
set -u
. "$(dirname "$0")/played_helpers.sh"
veloop=$1
level_file=$2
case_name=$3
enter_fresh_folder "$4"
size=360x640

# Plays a script from the first frame on the data folder ./data; output in out.txt, exit code in $rc.
play() {
    script=$1
    shift
    "$veloop" --no-audio --size $size --headless --verbose --data data --frame-stats --shots shots --script "$script" \
        "$@" >out.txt 2>&1
    rc=$?
    sed -n "s|^frame time over|$script: frame time over|p" out.txt >>frames.txt
}

play_ok() {
    play "$@"
    [ $rc -eq 0 ] || fail "$1 exited with $rc"
}

# The drags that solve level N of the pack, one flow each, from its solution in the level file
# (SIZE;COLOUR`SQUARE,SQUARE,...;...). FIRST and LAST pick some of the flows.
solution() {
    sed -n "${1}p" "$level_file" | tr -d '\r' | awk -F';' -v first="${2:-1}" -v last="${3:-999}" '{
        for (i = 2; i <= NF; i++) {
            n = split($i, flow, "`")
            if (n < 2 || flow[2] == "" || i - 1 < first || i - 1 > last) continue
            gsub(",", " ", flow[2])
            print "drag square " flow[2]
        }
    }'
}

flows() {
    solution "$1" | wc -l
}

# A preference's value as stored, e.g. "a1=2|7|0.863\n" for my_progress.
stored() {
    sed -n "s/^ *\"$1\": \(.*\),\{0,1\}\$/\1/p" data/preferences.json | sed 's/,$//'
}

# From the splash to pack_a's level selection, as a new player gets there.
to_first_pack() {
    cat <<'EOF'
wait-screen Landing          # the splash hands over by itself
tap "Play Game"
wait-screen SelectGroup      # the top of the packs: Play, My Levels, Time Trial, Awards
tap "Play"
tap "Starter"                # a new player takes the free pack first
tap "Unlock"
tap "Starter"
wait-screen SelectLevel
EOF
}

case "$case_name" in
first_level)
    # A new player's first level, solved perfectly, then the next one, and back to the level list.
    {
        to_first_pack
        echo "screenshot levels_before"
        echo 'tap "1"'
        echo "wait-screen Game"
        echo "tap icon close               # the tutorial shows itself on the first visit"
        echo "wait 30                      # and slides away"
        solution 1
        echo "expect-log event Win_a1"
        echo "tap icon next_level          # on the end-of-level panel"
        echo "expect-log view Game_a2"
        echo "wait 30"
        echo "screenshot level_2"
        echo "back"
        echo "wait-screen SelectLevel"
        echo "wait 30"
        echo "screenshot levels_after"
    } >journey.txt
    play_ok journey.txt
    # LEVEL=STATUS|MOVES|SECONDS, status 2 for perfect.
    case "$(stored my_progress)" in
    "\"a1=2|$(flows 1)|"*'\n"') ;;
    *) fail "level 1 is not stored as solved perfectly in $(flows 1) moves: $(stored my_progress)" ;;
    esac
    [ "$(stored unlocked_packs)" = '"pack_a\n"' ] || fail "the free pack is not stored: $(stored unlocked_packs)"
    [ -n "$(stored my_achievements)" ] || fail "the first perfect level earned no achievement"
    cmp -s shots/levels_before.png shots/levels_after.png && fail "the level list does not show level 1 solved"
    [ "$(png_size shots/levels_after.png)" = $size ] || fail "the last screenshot is not of the window"
    ;;
settings_kept)
    # Music, effects and ball labels switched over, and still so when the program starts again.
    cat >settings.txt <<'EOF'
wait-screen Landing
tap icon settings
wait-screen Settings
tap icon music
tap icon sfx
tap "Ball Labels: Off"
back
wait-screen Landing
EOF
    play_ok settings.txt
    for key in play_music play_sfx show_flow_labels; do
        [ "$(stored $key)" = "$([ $key = show_flow_labels ] && echo true || echo false)" ] ||
            fail "$key is stored as $(stored $key) after switching it"
    done
    # The second start shows the labels on (the button says so, or the tap finds nothing), and
    # switches them off and music back on.
    cat >restart.txt <<'EOF'
wait-screen Landing
tap icon settings
wait-screen Settings
tap "Ball Labels: On"
tap icon music
back
wait-screen Landing
EOF
    play_ok restart.txt
    [ "$(stored play_music)/$(stored play_sfx)/$(stored show_flow_labels)" = true/false/false ] ||
        fail "after the restart music/effects/labels are $(stored play_music)/$(stored play_sfx)/$(stored show_flow_labels)"
    ;;
rotations)
    # The window turns on every screen on the way; each screen stays itself, takes taps where it now
    # draws its buttons, and the level half solved before its turn is finished after it.
    turn() {
        echo "resize $1"
        echo "wait-screen $2 1          # still the same screen"
        echo "wait 20"
        echo "screenshot $3"
    }
    {
        echo "wait 5"
        turn 640x360 -1 splash
        echo "wait-screen Landing"
        turn 360x640 Landing landing
        echo 'tap "Play Game"'
        echo "wait-screen SelectGroup"
        echo "wait 30"
        turn 640x360 SelectGroup top
        echo 'tap "Play"'
        echo 'tap "Starter"'
        echo 'tap "Unlock"'
        echo "wait 30"
        turn 360x640 SelectGroup packs
        echo 'tap "Starter"'
        echo "wait-screen SelectLevel"
        turn 640x360 SelectLevel levels
        echo 'tap "1"'
        echo "wait-screen Game"
        echo "tap icon close"
        echo "wait 30"
        solution 1 1 3
        turn 360x640 Game game_half
        solution 1 4
        echo "expect-log event Win_a1"
        turn 640x360 Game game_won
    } >journey.txt
    play_ok journey.txt
    for shot in splash top levels game_won; do
        [ "$(png_size shots/$shot.png)" = 640x360 ] || fail "$shot.png is not of the turned window"
    done
    for shot in landing packs game_half; do
        [ "$(png_size shots/$shot.png)" = 360x640 ] || fail "$shot.png is not of the turned window"
    done
    case "$(stored my_progress)" in
    "\"a1=2|$(flows 1)|"*) ;;
    *) fail "the level turned half way was not solved perfectly: $(stored my_progress)" ;;
    esac
    ;;
killed)
    # The program killed while a finger drags on level 2, after level 1 was won: level 1's record,
    # the pack and the achievement are kept; only the unfinished drag is gone.
    {
        to_first_pack
        echo 'tap "1"'
        echo "wait-screen Game"
        echo "tap icon close"
        echo "wait 30"
        solution 1
        echo "expect-log event Win_a1"
        echo "tap icon next_level"
        echo "wait 60"
        solution 2 1 1 | sed 's/^drag square \([0-9]*\) \([0-9]*\).*/down square \1\nmove square \2/'
        echo "screenshot dragging"
        echo "wait 100000                  # killed here"
    } >journey.txt
    # The program itself in the background, not a shell around it: the kill must reach it.
    "$veloop" --no-audio --size $size --headless --verbose --data data --shots shots --script journey.txt \
        >out.txt 2>&1 &
    player=$!
    # Up to two minutes: a sanitizer build on a busy machine is slow to get there.
    for _ in $(seq 1200); do
        [ -s shots/dragging.png ] && break
        sleep 0.1
    done
    [ -s shots/dragging.png ] || fail "the journey did not reach the drag on level 2"
    kill -KILL $player
    wait $player 2>/dev/null
    before=$(stored my_progress)
    achievements=$(stored my_achievements)
    [ -n "$before" ] || fail "nothing of level 1 was stored before the kill"
    # Started again: the pack is open without the offer, level 2 is open and its board empty, so
    # its own solution solves it perfectly.
    {
        echo "wait-screen Landing"
        echo 'tap "Play Game"'
        echo 'tap "Play"'
        echo 'tap "Starter"'
        echo "wait-screen SelectLevel 60   # no unlock offer again"
        echo 'tap "2"'
        echo "wait-screen Game"
        echo "wait 60"
        solution 2
        echo "expect-log event Win_a2"
    } >again.txt
    play_ok again.txt
    grep -q 'damaged\|cannot read' out.txt && fail "the data folder was damaged by the kill"
    case "$(stored my_progress)" in
    "${before%\\n\"}\\na2=2|$(flows 2)|"*) ;;
    *) fail "after the restart the records are $(stored my_progress), not level 1's ($before) and a perfect level 2" ;;
    esac
    [ "$(stored my_achievements)" = "$achievements" ] || fail "the achievements changed: $(stored my_achievements)"
    ;;
time_trial)
    # A 30 second run on 5x5 boards: two boards solved, then the clock runs out. The run deals its
    # boards at random from the packs' 5x5 levels, so it plays on a copy of the assets whose only 5x5
    # level is pack_a's first: every board dealt is that one, and its solution solves it.
    built=$("$veloop" --no-audio --size 90x160 --headless-frames 1 --verbose --data probe 2>&1 | sed -n 's/^veloop: assets in //p')
    cp -rs "$built" assets || fail "no copy of the assets the program reads ($built)"
    rm assets/levels/pack_a.txt
    { sed -n 1p "$level_file"; grep -v '^5[;,]' "$level_file"; } >assets/levels/pack_a.txt
    {
        echo "wait-screen Landing"
        echo 'tap "Play Game"'
        echo "wait-screen SelectGroup"
        echo 'tap "Time Trial"'
        echo "wait-screen TimeTrial"
        echo "screenshot trial_before"
        echo 'tap "30 Seconds"             # on 5x5 boards, the size a new player starts with'
        echo "wait-screen Game"
        echo "expect-log time trial: board 1, one of 1:"
        echo "tap-if-shown icon close      # the tutorial of the first visit"
        echo "wait 200                     # the count-in: 3, 2, 1, GO"
        solution 1
        echo "expect-log time trial: board 2, one of 1:"
        echo "wait 60"
        solution 1
        echo "expect-log time trial: board 3, one of 1:"
        echo "wait 1800                    # the clock runs out"
        echo "screenshot times_up"
        echo 'tap "Quit"                   # on the end dialog'
        echo "wait-screen TimeTrial"
        echo "wait 30"
        echo "screenshot trial_after"
    } >journey.txt
    play_ok journey.txt --assets assets
    case "$(stored my_progress)" in
    *TT-5-30=2*) ;;
    *) fail "the run's two boards are not stored as the record TT-5-30: $(stored my_progress)" ;;
    esac
    cmp -s shots/trial_before.png shots/trial_after.png && fail "the time trial menu does not show the record"
    ;;
editor_level)
    # A level built in the editor, saved, played to its win and deleted, each step a start of its own
    # with the custom levels' store checked after it. The palette's colours have no labels and are
    # taken at their pixels: the window keeps the journeys' 360x640, of a 5-inch phone, throughout
    # (there the palette's cells are 39.6 pixels wide from 21.6,493.5, as the editor logs).
    to_my_levels() {
        echo "wait-screen Landing"
        echo 'tap "Play Game"'
        echo "wait-screen SelectGroup"
        echo 'tap "My Levels"'
        echo "wait-screen CustomLevels"
        echo "wait 30"
    }
    # Five flows, one a row: the first five colours of the palette, each put on its row's first
    # square and drawn to its last.
    rows() {
        for r in 0 1 2 3 4; do
            s=$((5 * r))
            echo "down $(((414 + 396 * r) / 10)),513"
            echo "move square $s"
            echo "up square $s"
            echo "drag square $s $((s + 1)) $((s + 2)) $((s + 3)) $((s + 4))"
        done
    }
    level='5;0`0,1,2,3,4;1`5,6,7,8,9;2`10,11,12,13,14;3`15,16,17,18,19;4`20,21,22,23,24'
    {
        to_my_levels
        echo 'tap "CREATE NEW"'
        echo "wait-screen LevelEditor"
        echo "tap-if-shown icon close      # the editor's tutorial of the first visit"
        echo "wait 40"
        rows
        echo "tap icon menu"
        echo 'tap "Save"'
        echo "wait 120                     # the dialog comes in, the solver counts the solutions"
        echo "screenshot saved"
        echo "expect-log note: msg_solutions_unique"
        echo 'tap "OK"'
        echo "wait-screen CustomLevels"
    } >make.txt
    play_ok make.txt --device-size 5
    [ "$(cat data/custom_levels.txt)" = "$level" ] || fail "the saved level is stored as \"$(cat data/custom_levels.txt)\""
    {
        to_my_levels
        echo "tap icon button_play_custom"
        echo "wait-screen Game"
        echo "tap-if-shown icon close      # the game screen's tutorial of the first visit"
        echo "wait 30"
        rows | grep '^drag'               # the same flows drawn again, now on the level to play
        echo "expect-log event Win_"
        echo "tap icon level_select        # on the end-of-level panel"
        echo "wait-screen CustomLevels"
    } >play.txt
    play_ok play.txt --device-size 5
    [ "$(cat data/custom_levels.txt)" = "$level" ] || fail "playing the level changed it to \"$(cat data/custom_levels.txt)\""
    {
        to_my_levels
        echo 'tap "DELETE"'
        echo 'tap "Yes"                    # for good'
        echo "wait 30"
        echo "screenshot list_empty"
        echo "expect-log custom levels: 0"
    } >delete.txt
    play_ok delete.txt --device-size 5
    [ -s data/custom_levels.txt ] && fail "the deleted level is still stored: \"$(cat data/custom_levels.txt)\""
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "ok: $case_name"
cat frames.txt
