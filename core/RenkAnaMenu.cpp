/*
 * Registers the eight car body references so that scene data can fill them in.
 */
#include "core/RenkAnaMenu.h"

#include "engine/reflect/TypeRegistry.h"

REFLECT_TYPE(RenkAnaMenu) {
    FIELD(ArabaKaportasi1);
    FIELD(ArabaKaportasi2);
    FIELD(ArabaKaportasi22);
    FIELD(ArabaKaportasi3);
    FIELD(ArabaKaportasi4);
    FIELD(ArabaKaportasi5);
    FIELD(ArabaKaportasi6);
    FIELD(ArabaKaportasi7);
}
