#!/usr/bin/env bash
# Builds the plug-in in Release and installs the VST3 module into ~/.vst3 and the Standalone
# app into ~/.local/bin, with its README in ~/.local/share/doc/Tarrowind (where the app's
# "Manual" and "Help" menu items look for it; the VST3 bundle carries its own copy) and the
# pictures it links in docs/ beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTARROWIND_BUILD_TESTS=OFF
cmake --build build --parallel 8 --target Tarrowind_VST3 Tarrowind_Standalone
doc="$HOME/.local/share/doc/Tarrowind"
mkdir -p "$HOME/.vst3" "$HOME/.local/bin" "$doc"
rm -rf "$HOME/.vst3/Tarrowind.vst3"
cp -r build/Tarrowind_artefacts/Release/VST3/Tarrowind.vst3 "$HOME/.vst3/"
cp build/Tarrowind_artefacts/Release/Standalone/Tarrowind "$HOME/.local/bin/Tarrowind"
cp README.md "$doc/README.md"
rm -rf "$doc/docs"
mkdir "$doc/docs"
cp docs/*.png "$doc/docs/"
echo "Installed $HOME/.vst3/Tarrowind.vst3, $HOME/.local/bin/Tarrowind and $doc/README.md"
