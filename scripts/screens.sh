#!/usr/bin/env bash
# Renders every screen and overlay listed in scripts/screens.txt at three window sizes and puts them
# on one contact sheet: build/screens/index.html and build/screens/sheet.png.
#   scripts/screens.sh [NAME ...]     only the listed entries
# Headless with the software renderer unless SDL_RENDER_DRIVER says otherwise. Exits 1 when a screen
# could not be rendered; the sheet then shows what went wrong in its place.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
sizes=(720x1280 1080x1920 1280x720)
plain_frames=45
out=$root/build/screens
veloop=$root/build/default/src/app/veloop

scripts/setup.sh
scripts/build.sh default >/dev/null
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_RENDER_DRIVER="${SDL_RENDER_DRIVER:-software}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
rm -rf "$out"
mkdir -p "$out"

# The table's lines as "NAME<TAB>ARGUMENTS", without comments, blank lines or unwanted names.
entries() {
    sed -e 's/#.*//' scripts/screens.txt | awk -F'|' -v wanted="$*" '
        NF >= 2 {
            name = $1; args = substr($0, index($0, "|") + 1)
            gsub(/^[ \t]+|[ \t]+$/, "", name); gsub(/^[ \t]+|[ \t]+$/, "", args)
            if (wanted == "" || index(" " wanted " ", " " name " ")) print name "\t" args
        }'
}

# Renders one entry at one size into $out/SIZE/; a failure leaves NAME.failed with the output.
render() {
    local name=$1 args=$2 size=$3
    local dir=$out/$size work
    work=$(mktemp -d)
    local -a argv
    read -r -a argv <<<"$args"
    mkdir -p "$dir"
    local -a run=("$veloop" --no-audio --size "$size" --data "$work/data")
    # Screens are pictured as a returning player of this version sees them, without the first
    # visit's tutorials or the note on old coins turned into hints that would cover them; the
    # tutorial's own entries start from a new player's folder.
    if [[ $name != tutorial* ]]; then
        mkdir -p "$work/data"
        printf '{ "FixSharedPrefs": true, "HasConvertedCoinsToHints": true, "no_hints": 3,
  "showed_tutorial_game": true, "showed_tutorial_level_editor": true }\n' >"$work/data/preferences.json"
    fi
    if [[ " $args " == *" --script "* ]]; then
        run+=(--headless --shots "$work/shots" "${argv[@]}")
    else
        run+=(--headless-frames "$plain_frames" --screenshot "$work/shots/$name.png" "${argv[@]}")
        mkdir -p "$work/shots"
    fi
    if ! "${run[@]}" >"$work/output.txt" 2>&1; then
        { echo "${run[*]}"; cat "$work/output.txt"; } >"$dir/$name.failed"
    elif ! compgen -G "$work/shots/*.png" >/dev/null; then
        echo "${run[*]}: took no screenshot" >"$dir/$name.failed"
    else
        for shot in "$work"/shots/*.png; do
            local stem
            stem=$(basename "$shot" .png)
            [ "$stem" = "$name" ] && cp "$shot" "$dir/$name.png" || cp "$shot" "$dir/$name-$stem.png"
        done
    fi
    rm -rf "$work"
}

jobs_limit="${VELOOP_JOBS:-$(nproc)}"
while IFS=$'\t' read -r name args; do
    for size in "${sizes[@]}"; do
        while [ "$(jobs -rp | wc -l)" -ge "$jobs_limit" ]; do wait -n || true; done
        render "$name" "$args" "$size" &
    done
done < <(entries "$@")
wait

# One row a picture, in the table's order; a script's pictures follow one another under its name.
pictures=()
while IFS=$'\t' read -r name args; do
    shots=$name.png
    [[ " $args " == *" --script "* ]] && shots="$name-*.png"
    mapfile -t -O "${#pictures[@]}" pictures < <(
        find "$out" -mindepth 2 \( -name "$shots" -o -name "$name.failed" \) -printf '%f\n' |
            sed -e 's/\.png$//' -e 's/\.failed$//' | sort -u)
done < <(entries "$@")
failed=$(find "$out" -name '*.failed' | wc -l)
{
    echo '<!doctype html><meta charset="utf-8"><title>Veloop screens</title>'
    echo '<style>body{background:#222;color:#ddd;font:14px sans-serif}td{vertical-align:top;padding:6px}'
    echo 'img{max-height:400px;max-width:400px;display:block}pre{color:#f88;max-width:400px;white-space:pre-wrap}</style>'
    echo "<h1>Veloop screens</h1><p>${#pictures[@]} pictures, $failed failed, renderer $SDL_RENDER_DRIVER</p><table>"
    echo "<tr><th></th>$(printf '<th>%s</th>' "${sizes[@]}")</tr>"
    for picture in "${pictures[@]}"; do
        echo "<tr><th>$picture</th>"
        for size in "${sizes[@]}"; do
            if [ -f "$out/$size/$picture.png" ]; then
                echo "<td><a href=\"$size/$picture.png\"><img src=\"$size/$picture.png\"></a></td>"
            elif [ -f "$out/$size/$picture.failed" ]; then
                echo "<td><pre>$(sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' "$out/$size/$picture.failed")</pre></td>"
            else
                echo "<td></td>"
            fi
        done
        echo "</tr>"
    done
    echo "</table>"
} >"$out/index.html"

# The same as one picture: the three sizes of a name side by side, two names a row.
tiles=()
for picture in "${pictures[@]}"; do
    for size in "${sizes[@]}"; do
        if [ -f "$out/$size/$picture.png" ]; then
            # Small copies first: a sheet of every full-size picture outgrows ImageMagick's pixel cache.
            mkdir -p "$out/thumbs/$size"
            /usr/bin/convert "$out/$size/$picture.png" -thumbnail '240x240>' "$out/thumbs/$size/$picture.png"
            tiles+=(-label "$picture $size" "$out/thumbs/$size/$picture.png")
        else
            tiles+=(-label "$picture $size: failed" "xc:#400000")
        fi
    done
done
/usr/bin/montage -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -background '#222222' -fill '#dddddd' -pointsize 14 -geometry '240x240>+6+6' -tile 6x -depth 8 \
    "${tiles[@]}" "$out/sheet.png"
echo "screens: ${#pictures[@]} pictures at ${#sizes[@]} sizes in $out/index.html and $out/sheet.png"
[ "$failed" -eq 0 ] || { echo "screens: $failed failed (see the sheet)"; exit 1; }
