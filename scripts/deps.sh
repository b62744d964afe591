# deps.sh: the Debian packages a command needs; sourced by play.sh and test.sh.
# As root, installs what is missing with apt-get; otherwise names what is missing and fails.
qz_need_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || {
      echo "apt-get could not install: ${missing[*]}" >&2
      return 1
    }
  else
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    return 1
  fi
}

QZ_BUILD_PACKAGES=(cmake make g++ pkg-config libsdl2-dev libpng-dev zlib1g-dev libfreetype-dev
  fonts-dejavu-core fonts-arphic-uming)
# libstorm-dev: StormLib, the save codec's reference peer in the tests and benchmarks (never in qz).
QZ_TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev xvfb xauth libx11-dev libxtst-dev libstorm-dev python3)
# The fuzz targets: clang with libFuzzer and the sanitizers' runtimes (libclang-rt-14-dev, which
# clang only recommends).
QZ_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# The options of the build folder build/: play.sh and test.sh configure it alike, so that
# neither undoes what the other chose (the benchmarks stay on wherever their library is found).
QZ_BUILD_FLAGS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQZ_WERROR=ON -DQZ_BENCH=ON)
