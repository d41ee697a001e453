#include "missions/CourseScoring.h"

#include "core/SceneObjectExtensions.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kPickUpVolume = 0.7f;
} // namespace

// The first frame after the chosen mission enabled this kind.
void CourseScoring::OnFirstFrame() {
    ReadBalance();
    SceneObjectExtensions::SetActive(SkorTexti, true);
}

void CourseScoring::OnFrame() {
    if (PuanText) PuanText->text = std::to_string(puan);
}

void CourseScoring::OnZoneEnter(engine::Collider& other) {
    engine::SceneObject* touched = other.Owner();
    // An object already collected this frame leaves at the frame's end and does not count twice.
    if (touched->Tag() != kind_.tag || touched->IsPendingDestroy()) return;
    // After the win the course is over: nothing more scores or pays.
    if (Won()) return;
    engine::Log::Info(kind_.contactLog);
    puan += kind_.points;
    engine::World::Current().Destroy(touched);
    if (auto* audio = Owner()->GetComponent<engine::AudioSource>()) audio->PlayOneShot(topladiginda, kPickUpVolume);
    else engine::Log::Error(TypeName() + " on '" + Owner()->Path() + "': no audio source for the pick-up sound");
    if (kind_.logsScore) engine::Log::Info(std::to_string(puan));
    if (puan < kind_.goal) return;
    if (kind_.goalLog) engine::Log::Info(kind_.goalLog);
    engine::Log::Info("Finish sistemi devreye girdi");
    Win();
}
