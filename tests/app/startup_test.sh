#!/bin/sh
# The desktop program's start-up around the player's data folder, run headless as a player would.
#   startup_test.sh VELOOP CASE SCRATCH
# Every case works in its own fresh SCRATCH folder and fails with a line saying what went wrong.
set -u
veloop=$1
case_name=$2
scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch" || exit 1
unset VELOOP_DATA XDG_DATA_HOME

fail() {
    echo "FAIL: $*"
    echo "--- program output:"
    cat out.txt 2>/dev/null
    exit 1
}

# Runs a few frames; the program's combined output, every log line included, lands in out.txt, its
# exit code in $rc.
run() {
    "$veloop" --no-audio --size 270x480 --headless-frames 3 --verbose "$@" >out.txt 2>&1
    rc=$?
}

case "$case_name" in
first_and_second_run)
    run --data data
    [ $rc -eq 0 ] || fail "first run exited with $rc"
    [ -s data/preferences.json ] || fail "the first run wrote no data/preferences.json"
    grep -q '"HasConvertedCoinsToHints": true' data/preferences.json ||
        fail "the first run did not store the start-up's preferences"
    grep -q 'cp1 jniInit .* Y$' out.txt || fail "the first run was not reported to the game as a new player's"
    grep -q 'cp4 converted' out.txt && fail "a new player was given converted coins"
    # A player of an older version: coins and no conversion yet. Reading the file converts them once.
    printf '{"no_coins": 120}\n' >data/preferences.json
    run --data data
    [ $rc -eq 0 ] || fail "second run exited with $rc"
    grep -q 'cp1 jniInit .* N$' out.txt || fail "the second run was reported as a first run"
    grep -q 'cp4 converted 120 to' out.txt || fail "the second run did not read the stored coins"
    run --data data
    grep -q 'cp4 converted' out.txt && fail "the third run converted the coins again: the stored flag was not read"
    ;;
screen_report)
    # Without a display that reports its dots per inch, 160 dpi: 270 x 480 pixels is 3.44 inches.
    run --data data
    grep -q 'cp1 jniInit [^ ]* 1.000000 3.44[0-9]* ' out.txt || fail "the window's size was not reported as measured"
    run --data data --device-size 9.7
    grep -q 'cp1 jniInit [^ ]* 1.000000 9.70* ' out.txt || fail "--device-size was not reported to the game"
    for bad in 0.5 101 nine 7x; do
        run --data data --device-size $bad
        [ $rc -eq 2 ] || fail "--device-size $bad gave exit code $rc, not 2"
    done
    ;;
env_data_folder)
    # VELOOP_DATA when there is no --data, XDG_DATA_HOME/veloop when there is neither.
    VELOOP_DATA=$scratch/from_env run
    [ $rc -eq 0 ] && [ -s from_env/preferences.json ] || fail "VELOOP_DATA was not used (rc $rc)"
    XDG_DATA_HOME=$scratch/xdg run
    [ $rc -eq 0 ] && [ -s xdg/veloop/preferences.json ] || fail "XDG_DATA_HOME/veloop was not used (rc $rc)"
    ;;
damaged_preferences)
    mkdir data
    printf '{"no_hints": 3,' >data/preferences.json
    cp data/preferences.json damaged.json
    run --data data
    [ $rc -eq 0 ] || fail "the program did not start over a damaged preference file (rc $rc)"
    kept=$(ls data/preferences.json.damaged-* 2>/dev/null | head -n 1)
    [ -n "$kept" ] || fail "the damaged preference file was not kept aside"
    cmp -s "$kept" damaged.json || fail "the file kept aside is not the damaged file"
    grep -q "kept as $kept" out.txt || fail "the damaged file was not reported"
    grep -q '"FixSharedPrefs": true' data/preferences.json || fail "no fresh preference file was written"
    grep -q 'cp1 jniInit .* Y$' out.txt || fail "a player whose store was set aside was not treated as new"
    ;;
data_folder_in_use)
    # A second program on the same folder is refused while the first runs, and starts once it has ended.
    "$veloop" --no-audio --size 270x480 --headless-frames 100000 --data data >first.txt 2>&1 &
    first=$!
    for _ in $(seq 100); do [ -s data/veloop.lock ] && break; sleep 0.1; done
    run --data data
    kill $first; wait $first
    [ $rc -eq 1 ] || fail "a second program on one data folder gave exit code $rc, not 1"
    grep -q "cannot start: the data folder .*data is in use by the program with process id $first" out.txt ||
        fail "no plain message about the folder in use"
    run --data data
    [ $rc -eq 0 ] || fail "the folder stayed locked after the first program ended (rc $rc)"
    ;;
unusable_data_folder)
    : >a_file
    run --data a_file/data
    [ $rc -eq 1 ] || fail "a data folder inside a file gave exit code $rc, not 1"
    grep -q 'cannot start: the data folder .*a_file/data' out.txt || fail "no plain message about the data folder"
    HOME= run
    [ $rc -eq 1 ] || fail "no data folder at all gave exit code $rc, not 1"
    grep -q 'no data folder' out.txt || fail "no plain message about the missing data folder"
    ;;
missing_assets)
    mkdir assets
    run --data data --assets assets
    [ $rc -eq 1 ] || fail "an assets folder without the game's files gave exit code $rc, not 1"
    grep -q 'has no levels/level_groups.txt' out.txt || fail "no plain message about the missing assets"
    [ -e data ] && fail "the data folder was created although the program could not start"
    run --data data --assets no_such_folder
    [ $rc -eq 1 ] && grep -q 'does not exist' out.txt || fail "a missing assets folder was not reported (rc $rc)"
    ;;
developer_screens)
    # The board preview and the widget gallery use a host of their own and leave the player's data alone.
    HOME=$scratch/home run --gallery
    [ $rc -eq 0 ] || fail "--gallery exited with $rc"
    HOME=$scratch/home run --board "3;0,1,2;3,4,5;6,7,8"
    [ $rc -eq 0 ] || fail "--board exited with $rc"
    [ -e home ] && fail "a developer screen created the player's data folder"
    ;;
play_level)
    # --play opens a level through the normal start-up, with the player's own records.
    mkdir data
    printf '{"my_progress": "a1=2|7|3.5\\n"}\n' >data/preferences.json
    run --data data --play pack_a 2
    [ $rc -eq 0 ] || fail "--play pack_a 2 exited with $rc"
    grep -q 'analytics view Game_a2' out.txt || fail "the game screen did not open level a2"
    grep -q 'cp1 jniInit' out.txt || fail "--play skipped the normal start-up"
    grep -q 'a1=2|7|3.5' data/preferences.json || fail "the stored record of a1 was lost"
    run --data data --play pack_p5 150
    [ $rc -eq 0 ] && grep -q 'analytics view Game_h150' out.txt || fail "the last level of pack_p5 did not open (rc $rc)"
    for bad in "no_such_pack 1" "pack_a 0" "pack_a 151" "pack_a" "pack_a one"; do
        # shellcheck disable=SC2086
        run --data data --play $bad
        [ $rc -eq 2 ] || fail "--play $bad gave exit code $rc, not 2"
        grep -q 'veloop: .*\(pack\|level\)' out.txt || fail "--play $bad was not explained"
    done
    ;;
no_display)
    # Without a display server SDL falls back to its offscreen driver by itself: a window program
    # there would run unseen for ever. Every run is bounded by timeout in case it does.
    for how in "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER" "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4711" \
        "SDL_VIDEODRIVER=no-such-display" "SDL_VIDEODRIVER=offscreen"; do
        # shellcheck disable=SC2086
        timeout 20 env $how "$veloop" --no-audio --data data >out.txt 2>&1
        rc=$?
        [ $rc -eq 1 ] || fail "env $how: exit code $rc, not 1"
        grep -q 'cannot start: no display available' out.txt || fail "env $how: no plain message about the display"
    done
    ;;
quiet_terminal)
    # The log goes to the data folder; the terminal hears only of problems.
    "$veloop" --no-audio --size 270x480 --headless-frames 3 --data data >out.txt 2>&1 || fail "a plain run failed"
    [ -s out.txt ] && fail "a run without problems printed something"
    grep -q 'info: cp1 jniInit' data/veloop.log || fail "the start-up's lines are not in data/veloop.log"
    grep -q 'info: veloop: assets in' data/veloop.log || fail "the lines before the data folder opened were lost"
    "$veloop" --size 270x480 --headless-frames 3 --data data --assets "$scratch/no_assets" >out.txt 2>&1
    grep -q 'does not exist' out.txt || fail "a problem did not reach the terminal"
    # A full log file is kept as veloop.log.1 and a new one started: the two stay bounded.
    head -c 600000 /dev/zero | tr '\0' x >data/veloop.log
    "$veloop" --no-audio --size 270x480 --headless-frames 3 --data data >out.txt 2>&1
    [ "$(wc -c <data/veloop.log.1)" -eq 600000 ] || fail "the full log was not kept as veloop.log.1"
    [ "$(wc -c <data/veloop.log)" -lt 100000 ] && grep -q 'cp1 jniInit' data/veloop.log ||
        fail "no fresh log file after the full one"
    ;;
bad_options)
    # Each line: the exit code, a text the message must hold, then the arguments.
    while IFS='|' read -r want text args; do
        # shellcheck disable=SC2086
        run --data data $args
        [ "$rc" -eq "$want" ] || fail "$args: exit code $rc, not $want"
        grep -q -- "$text" out.txt || fail "$args: the message does not say \"$text\""
    done <<'TABLE'
2|--size wants WIDTHxHEIGHT in pixels|--size huge
2|--data needs a value|--data --headless-frames 2
2|--assets needs a value|--assets --fullscreen
2|--screenshot needs a value|--screenshot --size 100x100
2|--play wants a pack and a level|--play --fullscreen 3
2|--board wants a level string|--board --gallery
2|the file /no/such/file does not exist|--board /no/such/file
2|/ is not a level file|--board /
2|--board and --gallery each open a screen|--board 3;0,1,2;3,4,5;6,7,8 --gallery
2|--gallery and --play each open a screen|--gallery --play pack_a 1
2|--play and --custom each open a screen|--play pack_a 1 --custom
2|--custom and --time-trial each open a screen|--custom --time-trial
2|unknown option "--verbos"|--verbos
TABLE
    ;;
time_trial)
    # --time-trial opens the set-up screen, whose back leads to the pack selection, or a run whose
    # result is stored with the player's records when the clock runs out.
    mkdir data
    printf '{"my_progress": "a1=2|7|3.5\\n"}\n' >data/preferences.json
    printf 'wait-screen TimeTrial 120\nback\nwait-screen SelectGroup 120\n' >setup.txt
    "$veloop" --no-audio --size 270x480 --headless --data data --time-trial --script setup.txt >out.txt 2>&1
    [ $? -eq 0 ] || fail "back from the set-up screen did not reach the pack selection"
    # 3.5 s of count-in and 30 s of clock at 60 frames a second, and a little more.
    printf 'wait-screen Game 120\nwait 2040\n' >run.txt
    "$veloop" --no-audio --size 270x480 --headless --data data --time-trial 5 30 --script run.txt >out.txt 2>&1
    [ $? -eq 0 ] || fail "--time-trial 5 30 did not open a run"
    grep -q 'TT-5-30=0' data/preferences.json || fail "the run's result was not stored"
    grep -q 'a1=2|7|3.5' data/preferences.json || fail "the stored record of a1 was lost"
    for bad in "4 30" "10 60" "5 45" "5" "5 sixty"; do
        # shellcheck disable=SC2086
        run --data data --time-trial $bad
        [ $rc -eq 2 ] || fail "--time-trial $bad gave exit code $rc, not 2"
        grep -q 'veloop: --time-trial wants' out.txt || fail "--time-trial $bad was not explained"
    done
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "ok: $case_name"
