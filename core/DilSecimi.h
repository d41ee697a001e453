#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// The settings' language tab: each button stores its language and reloads the scene, so every
// label shows the new language.
class DilSecimi : public engine::Behaviour {
public:
    std::string YuklenecekScene;

    void TurkceButon() { Choose(1); }
    void IngilizceButon() { Choose(2); }
    void AlmancaButon() { Choose(3); }
    void ItalyancaButon() { Choose(4); }
    void FransizcaButon() { Choose(5); }
    void PortekizButon() { Choose(6); }

private:
    void Choose(int language);
};
