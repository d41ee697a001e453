#include "career/LevelCell.h"

#include "career/CareerManager.h"
#include "core/DilSistemim1.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Widgets.h"

void LevelCell::SetCell(int levelIndex) {
    level = levelIndex;
    CareerManager* career = CareerManager::Instance();
    const int starCount = career ? career->GetLevelStars(level) : 0;
    const int lockState = career ? career->GetLevelLockedState(level) : 0;

    auto* button = Owner()->GetComponent<engine::Button>();
    bool open = false;
    if (lockState == 0 && level != 0) {
        if (button) button->SetInteractable(false);
        if (locked) locked->SetActive(true);
    } else {
        if (button) button->SetInteractable(true);
        if (locked) locked->SetActive(false);
        // A lock value other than 1 (a hand-edited store) lets the cell be tapped but keeps it
        // from counting as played.
        open = level == 0 || lockState == 1;
        if (starCount > 0 && open && stars) stars->SetFillAmount(float(starCount) * 0.3333f);
    }

    if (text) {
        // The label's own translations give the word before the number.
        text->text = DilSistemim::ChosenOn(text.Get(), "LEVEL") + " " + std::to_string(level + 1);
    }

    // The last open level before the first locked one is the one to play next.
    if (open && career && career->GetLevelLockedState(level + 1) == 0) SetSelected(true);

    if (StarFiller) {
        if (starCount > 2) StarFiller->SetFillAmount(1);
        else if (starCount == 2) StarFiller->SetFillAmount(0.666f);
        else if (starCount == 1) StarFiller->SetFillAmount(0.333f);
    }
}

void LevelCell::SetSelected(bool state) {
    if (selected) selected->SetActive(state);
}

REFLECT_TYPE(LevelCell) {
    FIELD(text);
    FIELD(stars);
    FIELD(locked);
    FIELD(selected);
    FIELD(StarFiller);
    FIELD(level);
    METHOD(SetCell);
    METHOD(SetSelected);
}
