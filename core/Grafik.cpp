/*
 * Turns a stored quality number from 1 to 3 into an engine quality level, a camera view distance
 * and a lit mark. The same step serves both paths: creation applies the stored number, and each
 * button stores its own number before applying it.
 */
#include "core/Grafik.h"

#include <string>

#include "core/PrefsKeys.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"

namespace {
struct QualityRow {
    int level;             // the engine's quality level
    float farPlaneMetres;  // the camera's view distance
};
// Indexed by "kalite" - 1: low, medium, high.
constexpr QualityRow kRows[] = {{0, 120}, {1, 150}, {2, 180}};
} // namespace

void Grafik::OnCreated() {
    const int quality = engine::PrefsStore::Instance().GetInt(Keys::kalite);
    engine::Log::Info(std::to_string(quality));
    if (quality == 3) engine::Log::Info("555");
    Apply(quality);
}

void Grafik::Apply(int quality) {
    // Guards the table index below; a stored 0 leaves the scene's own settings and marks alone.
    if (quality < 1 || quality > 3) return;
    // Quality 2 picks row 1: engine level 1 and a view distance of 150 metres.
    const QualityRow& row = kRows[quality - 1];
    engine::QualitySettings::Instance().SetQualityLevel(row.level, true);
    // The camera is optional, so without one the quality level and the marks still change.
    if (engine::SceneObject* cameraObject = Kamera.Get()) {
        if (auto* camera = cameraObject->GetComponent<engine::Camera>()) camera->farClip = row.farPlaneMetres;
        else engine::Log::Error("Grafik on '" + Owner()->Path() + "': Kamera '" + cameraObject->Path() + "' has no camera");
    }
    const engine::Ref<engine::SceneObject> marks[] = {DusukKaliteSecili, OrtaKaliteSecili, YuksekKaliteSecili};
    // Exactly one index matches, so lighting one mark also clears the other two; unset marks are
    // skipped.
    for (int i = 0; i < 3; ++i)
        if (engine::SceneObject* mark = marks[i].Get()) mark->SetActive(i == quality - 1);
}

void Grafik::Dusuk() {
    engine::PrefsStore::Instance().SetInt(Keys::kalite, 1);
    Apply(1);
}

void Grafik::Orta() {
    engine::PrefsStore::Instance().SetInt(Keys::kalite, 2);
    Apply(2);
}

void Grafik::Yuksek() {
    engine::PrefsStore::Instance().SetInt(Keys::kalite, 3);
    Apply(3);
}

REFLECT_TYPE(Grafik) {
    FIELD(DusukKaliteSecili);
    FIELD(OrtaKaliteSecili);
    FIELD(YuksekKaliteSecili);
    FIELD(Kamera);
    METHOD(Dusuk);
    METHOD(Orta);
    METHOD(Yuksek);
}
