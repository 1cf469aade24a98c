// Writes the seven sidechain gain-shape WAV files into the directory given as the only argument.
// The files are committed under resources/sidechain/; a test checks that they still match what
// this generator writes.

#include "SidechainShapeTable.h"

#include <cstdio>
#include <fstream>
#include <string>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }

    const std::string directory = argv[1];

    for (int shape = 0; shape < SidechainShapeTable::numShapes; ++shape)
    {
        const auto path = directory + "/" + SidechainShapeTable::fileName (shape);
        const auto bytes = SidechainShapeTable::makeWavFile (shape);

        std::ofstream file (path, std::ios::binary | std::ios::trunc);
        file.write (reinterpret_cast<const char*> (bytes.data()), (std::streamsize) bytes.size());

        if (! file)
        {
            std::fprintf (stderr, "could not write %s\n", path.c_str());
            return 1;
        }
    }

    return 0;
}
