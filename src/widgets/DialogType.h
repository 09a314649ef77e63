#pragma once

// What a dialog is about; its owner reads it back from DialogCurrent to interpret the answer.
enum DialogType : int {
    DialogDeleteLevel = 0,
    DialogNewVersion = 1,
    DialogTimeTrialOver = 2,
    DialogAlmostThere = 3,
    DialogSquareUsed = 4,
    DialogInvalidLevel = 5,
    DialogSavedLevel = 6,
    DialogChangeBoardSize = 7,
    DialogResetProgress = 8,
    DialogProgressReset = 9,
    DialogRateApp = 10,
    DialogUnlockPack = 11,
    DialogPackLocked = 12,
    DialogNoHintsLeft = 13,
    DialogHintsAwarded = 14,
    DialogNoStorePage = 15,
    DialogProgressNotSaved = 16,
};
