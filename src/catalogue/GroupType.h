#pragma once

// Where a catalogue entry is listed: on the first pack selection screen, or among the level packs
// shown once "Play" has been chosen.
enum class GroupType { Top = 0, Pack = 1 };
