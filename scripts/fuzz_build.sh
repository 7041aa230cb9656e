# Sourced by the scripts that fuzz (test.sh, soak.sh), so that both build the same targets.
#   build_fuzz JOBS   configures build/fuzz (clang, libFuzzer and the sanitizers; the fuzz tests run
#                     each target LLAVERO_FUZZ_SECONDS, 20 by default) and builds it on JOBS cores

build_fuzz() {
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLLAVERO_FUZZ=ON -DLLAVERO_BUILD_TESTS=OFF -DLLAVERO_BUILD_BENCH=OFF -DLLAVERO_BUILD_SDL=OFF \
    -DLLAVERO_FUZZ_SECONDS="${LLAVERO_FUZZ_SECONDS:-20}" >/dev/null
  cmake --build build/fuzz -j "$1"
}
