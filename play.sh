#!/usr/bin/env bash
# play.sh: builds the game, writes the data set when it is missing, and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
qz_need_packages "${QZ_BUILD_PACKAGES[@]}" googletest libgtest-dev
cmake -S . -B build "${QZ_BUILD_FLAGS[@]}" >/dev/null
cmake --build build -j"$(nproc)" --target qz qzkit
DATA=${QZ_DATA:-data}
if [ ! -f "$DATA/Vorlan3.ini" ]; then
  echo "Writing the data set into $DATA"
  ./build/qzkit "$DATA"
fi
GAME="$PWD/build/qz"
cd "$DATA"
exec "$GAME"
