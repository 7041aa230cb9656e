#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the content scripts need, when missing.
set -euo pipefail
source "$(dirname "$0")/install_packages.sh"

need_packages \
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  libbox2d-dev nlohmann-json3-dev \
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev \
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev \
  libvorbis-dev \
  fonts-dejavu-core xvfb xauth strace \
  dpkg-dev desktop-file-utils appstream \
  gettext python3 openssl
