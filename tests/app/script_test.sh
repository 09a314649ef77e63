#!/bin/sh
# The desktop program driven by input scripts, headless, as a journey would drive it.
#   script_test.sh VELOOP LEVEL_FILE CASE SCRATCH
# Every case works in its own fresh SCRATCH folder and fails with a line saying what went wrong.
set -u
. "$(dirname "$0")/played_helpers.sh"
veloop=$1
level_file=$2
case_name=$3
enter_fresh_folder "$4"

# Plays a script on a developer screen; combined output in out.txt, exit code in $rc.
play() {
    script=$1
    shift
    "$veloop" --no-audio --size 270x480 --headless --verbose --script "$script" "$@" >out.txt 2>&1
    rc=$?
}

# A script of one step after a few frames, on the screen the arguments open; the run must fail with
# exit code 1 and a message naming line 2 of the script.
expect_step_failure() {
    step=$1
    message=$2
    shift 2
    printf 'wait 3\n%s\nwait 3\n' "$step" >step.txt
    play step.txt "$@"
    [ $rc -eq 1 ] || fail "\"$step\" gave exit code $rc, not 1"
    grep -qF "step.txt:2: $step: $message" out.txt || fail "\"$step\" did not fail with \"$message\""
}

case "$case_name" in
board_solved)
    # The first level of the file solved from its own solution: each flow of the level string
    # (COLOUR`SQUARE,SQUARE,...) becomes one drag along its squares. The window turns to landscape
    # first and the program goes to the background and back half way, as a player's phone would.
    head -n 1 "$level_file" | tr -d '\r' | awk -F';' '{
        print "# The first level of the pack, solved from its solution"
        print "wait 5"
        print "resize 480x270"
        print "wait 5"
        print "screenshot start"
        for (i = 2; i <= NF; i++) {
            split($i, flow, "`")
            gsub(",", " ", flow[2])
            print "drag square " flow[2]
            if (i == 3) { print "screenshot half"; print "background"; print "wait 10"; print "foreground" }
        }
        print "wait 5"
        print "expect-log board solved in " NF - 1 " moves (perfect)"
        print "screenshot solved"
    }' >journey.txt
    for run in 1 2; do
        play journey.txt --board "$level_file" --frame-stats --shots shots$run
        [ $rc -eq 0 ] || fail "run $run of the journey exited with $rc"
    done
    grep -q 'frame time over [0-9]* frames: p50 [0-9.]* ms, p99 [0-9.]* ms, max [0-9.]* ms' out.txt ||
        fail "--frame-stats printed no percentiles"
    [ "$(png_size shots1/solved.png)" = 480x270 ] || fail "the screenshot is not of the turned window"
    cmp -s shots1/start.png shots1/solved.png && fail "the solved board looks like the empty one"
    # A background that never ended would stop the drawing half way.
    cmp -s shots1/half.png shots1/solved.png && fail "nothing was drawn after the return to the foreground"
    for shot in start half solved; do
        cmp -s shots1/$shot.png shots2/$shot.png || fail "two runs of one script drew different $shot.png"
    done
    ;;
screen_never_comes)
    expect_step_failure "wait-screen Game 20" \
        "screen Game (6) did not come within 20 frames; the screen shown is -1 (gave up at frame 23)" --gallery
    ;;
optional_taps)
    # An overlay that does not come is left out after its wait; one that comes is tapped: only the
    # dialog "Next dialog" opens has a "Yes".
    printf 'wait 3\ntap-if-shown "No such button"\ntap-if-shown "Next dialog"\ntap "Yes"\n' >optional.txt
    play optional.txt --gallery --frame-stats
    [ $rc -eq 0 ] || fail "the optional taps gave exit code $rc"
    frames=$(sed -n 's/^frame time over \([0-9]*\) frames.*/\1/p' out.txt)
    [ "$frames" -ge 63 ] || fail "the missing button was given up after $frames frames, not 60"
    ;;
steps_that_cannot_run)
    expect_step_failure "down square 0" "no board is shown" --gallery
    expect_step_failure "drag square 0 1,1 25" "the board has 25 squares, counted from 0" --board "$level_file"
    expect_step_failure "up square 5,0" "the board has 5 columns and 5 rows, counted from 0" --board "$level_file"
    expect_step_failure "move 270,10" "the point 270,10 is outside the 270x480 window" --gallery
    expect_step_failure "expect-log no such line" "no log line holds \"no such line\"" --gallery
    # A tap names what the screen offered instead, so a renamed button is found at once.
    expect_step_failure 'tap "No such button"' \
        'no enabled button showing "No such button" came within 300 frames; the screen -1 offers: "Next dialog", "Settings",' --gallery
    expect_step_failure 'tap icon no_such_picture' 'no enabled button showing the picture no_such_picture came' --gallery
    # Back ends the developer screens: after it only the steps that need no frame can run (the
    # start-up's own log lines count for expect-log).
    printf 'wait 3\nback\nexpect-log renderer software\nwait 3\n' >step.txt
    play step.txt --gallery
    [ $rc -eq 1 ] && grep -qF 'step.txt:4: wait 3: the program ended before this step (gave up at frame 4)' out.txt ||
        fail "a step after the end of the program was not reported"
    # So does back on the main menu: there is nothing before it.
    printf 'wait-screen Landing 200\nback\nwait 3\n' >step.txt
    play step.txt --data data
    [ $rc -eq 1 ] && grep -qF 'step.txt:3: wait 3: the program ended before this step' out.txt ||
        fail "back on the main menu did not end the program"
    ;;
custom_level_made)
    # A level built in the editor from the custom levels list, saved, and back in the list. The
    # points are those of a 720x1280 phone of 5 inches: the creation page's button in the middle,
    # the palette's first five colours, the menu button, "Save", the saved dialog's "OK".
    {
        printf 'wait 30\ndown 360,640\nup 360,640\nwait-screen LevelEditor 120\nwait 40\n'
        for r in 0 1 2 3 4; do
            x=$((83 + 79 * r))
            s=$((5 * r))
            printf 'down %d,1027\nmove square %d\nup square %d\ndrag square %d %d %d %d %d\n' \
                $x $s $s $s $((s + 1)) $((s + 2)) $((s + 3)) $((s + 4))
        done
        printf 'down 50,1230\nup 50,1230\nwait 30\ndown 190,776\nup 190,776\nwait 30\n'
        printf 'expect-log custom levels: 0\ndown 360,811\nup 360,811\nwait-screen CustomLevels 120\n'
        printf 'expect-log custom levels: 1\n'
    } >make.txt
    # The editor's first-visit tutorial would cover the palette; it has tests of its own.
    mkdir -p data && printf '{ "showed_tutorial_level_editor": true }\n' >data/preferences.json
    "$veloop" --no-audio --custom --data data --size 720x1280 --device-size 5 --headless --script make.txt \
        >out.txt 2>&1 || fail "the level could not be made"
    expected='5;0`0,1,2,3,4;1`5,6,7,8,9;2`10,11,12,13,14;3`15,16,17,18,19;4`20,21,22,23,24'
    [ "$(cat data/custom_levels.txt)" = "$expected" ] || fail "the store holds \"$(cat data/custom_levels.txt)\""
    ;;
unreadable_scripts)
    # Refused before a window opens, with exit code 2 as a bad option.
    play no_such_script.txt --gallery
    [ $rc -eq 2 ] && grep -q 'cannot read the script no_such_script.txt' out.txt || fail "a missing script gave $rc"
    printf 'wait 2\n\ndrag square 3\n' >bad.txt
    play bad.txt --gallery
    [ $rc -eq 2 ] && grep -q 'bad.txt:3: drag wants two points or more' out.txt || fail "a bad line gave $rc"
    grep -q 'pixels, renderer' out.txt && fail "the program started with a bad script"
    "$veloop" --headless --gallery >out.txt 2>&1
    [ $? -eq 2 ] && grep -q -- '--headless needs --script FILE' out.txt || fail "--headless without a script ran"
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "ok: $case_name"
