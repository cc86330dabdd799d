#!/usr/bin/env bash
# Sets up Tolvane on this machine: installs the Debian packages it needs (only this step runs as
# root, through sudo when the user is not root), configures and builds as the user who runs it,
# and makes the program folder build/Tolvane with its settings file and a new, empty database
# (each only when missing). Then:
#   scripts/setup.sh run    starts the program on its default database
#   scripts/setup.sh test   runs every test
#   scripts/setup.sh        only sets up
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build"
action=${1:-}

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6printsupport6 qt6-translations-l10n qt6-qpa-plugins libqt6svg6
    libsqlcipher-dev sqlcipher libsodium-dev libcurl4-openssl-dev zlib1g-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    python3 python3-pyftpdlib python3-openssl
    fonts-liberation fonts-dejavu-core
    xvfb clang-format poppler-utils xdg-utils
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        as_root=(sudo)
    fi
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"

# The program folder: settings (kept when present) and a new database (kept when present).
"$build/tools/tolvane-db" init "$build/Tolvane" "$here/resources/database.key"

case "$action" in
    run)
        exec "$build/Tolvane/Tolvane"
        ;;
    test)
        cd "$build"
        QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
        ;;
    "")
        ;;
    *)
        echo "usage: scripts/setup.sh [run|test]" >&2
        exit 2
        ;;
esac
