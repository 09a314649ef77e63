#!/usr/bin/env bash
# The game in the browser. Installs what it needs (Debian's emscripten and chromium, the source
# packages of the libraries, the page tests' npm packages), builds the libraries once into
# build/web-deps, the game's assets with the native tools, and the page into build/web.
#   scripts/web.sh           build the page (then: cd build/web && python3 -m http.server --bind 127.0.0.1)
#   scripts/web.sh test      build, then run the lower test programs under node and the page in Chromium
#   scripts/web.sh figures   build, then measure download sizes, start-up and frame times in Chromium
set -euo pipefail
cd "$(dirname "$0")/.."
action="${1:-build}"
jobs="${VELOOP_JOBS:-$(nproc)}"
# emcc's optimiser needs Debian's node modules (acorn).
export NODE_PATH=/usr/share/nodejs

install_packages() {
  local packages=(emscripten chromium dpkg-dev) missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  # A node installed from elsewhere brings its own npm; Debian's would replace that node.
  command -v npm >/dev/null || missing+=(npm)
  local sources=/etc/apt/sources.list.d/veloop-web-src.sources
  local SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  if [ ! -f "$sources" ]; then
    # apt-get source needs the source lines of the same archive the binaries come from.
    printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm bookworm-updates" \
      "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" | $SUDO tee "$sources" >/dev/null
    missing+=(dpkg-dev)
  fi
  if [ ${#missing[@]} -gt 0 ]; then
    echo "web: installing ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

# The page tests' packages, installed again only when their lock file changes.
install_node_modules() {
  local dir=build/web-node
  if [ -f "$dir/package-lock.json" ] && cmp -s tests/web/package-lock.json "$dir/package-lock.json" &&
     [ -d "$dir/node_modules/puppeteer-core" ]; then
    return
  fi
  rm -rf "$dir" && mkdir -p "$dir"
  cp tests/web/package.json tests/web/package-lock.json "$dir/"
  (cd "$dir" && npm ci --no-audit --no-fund --silent)
}

# The assets come from the native tools (they draw with Cairo, which the browser build has not).
build_native_assets() {
  scripts/setup.sh
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$jobs" --target veloop_assets >/dev/null
}

build_page() {
  install_packages
  scripts/web/deps.sh
  build_native_assets
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$jobs"
}

case "$action" in
build)
  build_page
  echo "web: the page is in build/web; serve it with: cd build/web && python3 -m http.server --bind 127.0.0.1"
  ;;
test)
  build_page
  install_node_modules
  ctest --preset web -j "$jobs"
  VELOOP_WEB_NODE_MODULES=build/web-node/node_modules VELOOP_WEB_BUILD=build/web VELOOP_SOURCE_DIR=. \
    node --test tests/web/
  ;;
figures)
  build_page
  install_node_modules
  VELOOP_WEB_NODE_MODULES=build/web-node/node_modules VELOOP_WEB_BUILD=build/web VELOOP_SOURCE_DIR=. \
    node bench/web/PageFigures.mjs
  ;;
*)
  echo "usage: scripts/web.sh [build|test|figures]" >&2
  exit 2
  ;;
esac
