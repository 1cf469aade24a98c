#!/usr/bin/env bash
# Builds the plug-in in Release and installs the VST3 module into ~/.vst3 and the Standalone
# app into ~/.local/bin.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTARROWIND_BUILD_TESTS=OFF
cmake --build build --parallel 8 --target Tarrowind_VST3 Tarrowind_Standalone
mkdir -p "$HOME/.vst3" "$HOME/.local/bin"
rm -rf "$HOME/.vst3/Tarrowind.vst3"
cp -r build/Tarrowind_artefacts/Release/VST3/Tarrowind.vst3 "$HOME/.vst3/"
cp build/Tarrowind_artefacts/Release/Standalone/Tarrowind "$HOME/.local/bin/Tarrowind"
echo "Installed $HOME/.vst3/Tarrowind.vst3 and $HOME/.local/bin/Tarrowind"
