// Marks an English text that is translated: scripts/po.sh collects every N_("...") and NC_("context", "...")
// in the sources into po/kidsaw.pot, from which each language's po/<ll>.po is kept. Both stand for the
// English text itself; a language's text is found by its context and English text (the generator's at build
// time, the game's at run time from the language's texts file).
#pragma once

#define N_(text) text
#define NC_(context, text) text
