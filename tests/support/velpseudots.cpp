// SPDX-License-Identifier: LGPL-2.1-or-later
// Writes the pseudo-translation (every text 40 % longer, accented) of a
// catalogue as a catalogue of its own:
//   velpseudots IN.ts OUT.ts
#include "pageaudit.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: velpseudots IN.ts OUT.ts\n");
        return 2;
    }
    return PageAudit::writePseudoCatalogue(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
