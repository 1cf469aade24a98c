#!/usr/bin/env bash
# Installs the Debian packages needed to build and test the plug-in (run as root).
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends \
    build-essential cmake pkg-config ccache patch \
    juce-modules-source \
    libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev \
    libx11-dev libxcomposite-dev libxcursor-dev libxext-dev libxinerama-dev libxrandr-dev libxrender-dev \
    libflac-dev libvorbis-dev libogg-dev libexpat1-dev \
    libgtest-dev libgmock-dev googletest libbenchmark-dev \
    xvfb xauth openbox fonts-ferrite-core
