# What the tests that play the real program share; sourced by script_test.sh and journey_test.sh.

# Every case works in a fresh scratch folder of its own.
enter_fresh_folder() {
    rm -rf "$1"
    mkdir -p "$1"
    cd "$1" || exit 1
}

# Fails the case with the reason and the program's output (out.txt in the scratch folder).
fail() {
    echo "FAIL: $*"
    echo "--- program output:"
    cat out.txt 2>/dev/null
    exit 1
}

# Width and height of a PNG, from its header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'
}
