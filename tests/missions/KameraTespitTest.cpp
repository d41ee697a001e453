/*
 * Checks when trigger zones switch a show camera on and off, and which camera they switch when two
 * courses share one KameraTespit. The tests call OnZoneEnter and OnZoneExit directly rather than
 * drive a car through a zone, then read the camera's active flag or the log. Switching a course's
 * root on hands its Kamera to the KameraTespit listed in its Tespitler, and switching it off takes
 * it back, so the order of the SetActive calls decides the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "missions/CourseShowCamera.h"
#include "missions/KameraTespit.h"

namespace {

TEST(KameraTespit, TheShowCameraIsOnOnlyInsideAZoneTaggedForIt) {
    engine::World world;
    engine::SceneObject* showCamera = world.CreateObject("ShowCamera");
    showCamera->SetActive(false);
    auto* camera = world.CreateObject("Car")->AddComponent<KameraTespit>();
    camera->GorevKamerasi = showCamera;
    world.RunFrame(1.0f / 60.0f);

    struct Case {
        const char* tag;
        bool switches;
    };
    // The tag has to match exactly: the same word in lower case or with a space in it must neither
    // switch the camera nor log anything.
    for (const Case c : {Case{"KameraTespit", true}, Case{"kameratespit", false}, Case{"Kamera Tespit", false},
                         Case{"Untagged", false}}) {
        auto* zone = world.CreateObject("Zone")->AddComponent<engine::BoxCollider>();
        zone->isTrigger = true;
        zone->Owner()->SetTag(c.tag);
        // Taken afresh for each case; otherwise the lines logged by the first, matching case would
        // also be found for the later ones.
        const uint64_t from = engine::Log::NextSequence();
        camera->OnZoneEnter(*zone);
        EXPECT_EQ(showCamera->activeSelf(), c.switches) << c.tag;
        EXPECT_EQ(engine::Log::ContainsSince("Car camera off: the course's show camera took over", from), c.switches);
        camera->OnZoneExit(*zone);
        EXPECT_FALSE(showCamera->activeSelf()) << c.tag;
        EXPECT_EQ(engine::Log::ContainsSince("Show camera off: back to the car camera", from), c.switches);
    }
}

TEST(KameraTespit, WithoutAShowCameraTheZoneIsReportedOnce) {
    engine::World world;
    auto* camera = world.CreateObject("Car")->AddComponent<KameraTespit>();
    auto* zone = world.CreateObject("Zone")->AddComponent<engine::BoxCollider>();
    zone->Owner()->SetTag("KameraTespit");
    const uint64_t from = engine::Log::NextSequence();
    camera->OnZoneEnter(*zone);
    camera->OnZoneExit(*zone);
    // The enter and the exit both meet the unset camera, yet together they may log the error only
    // once.
    size_t errors = 0;
    for (const auto& line : engine::Log::LinesSince(from)) errors += line.text.find("has no GorevKamerasi") != std::string::npos;
    EXPECT_EQ(errors, 1u);
}

// Two courses, each with its show camera and its zone, and one detection object's switch that
// serves both: the course that is on decides which camera the zone shows.
class CourseShowCameras : public ::testing::Test {
protected:
    // The camera and the zone are children of root, so with root off the camera is hidden whatever
    // its own flag says.
    struct Course {
        engine::SceneObject* root;
        engine::SceneObject* camera;
        engine::BoxCollider* zone;
    };

    CourseShowCameras() {
        tespit = world.CreateObject("Detector")->AddComponent<KameraTespit>();
        for (Course* course : {&first, &second}) {
            course->root = world.CreateObject("Course");
            // Off before the CourseShowCamera is added, so that Kamera and Tespitler are already
            // set when a test first switches the course on.
            course->root->SetActive(false);
            course->camera = world.CreateObject("ShowCamera", course->root);
            course->zone = world.CreateObject("Zone", course->root)->AddComponent<engine::BoxCollider>();
            course->zone->isTrigger = true;
            course->zone->Owner()->SetTag("KameraTespit");
            auto* show = course->root->AddComponent<CourseShowCamera>();
            show->Kamera = course->camera;
            show->Tespitler.push_back(tespit);
        }
        world.RunFrame(1.0f / 60.0f);
    }

    // True only when the camera's own flag and its course are both on; the tests read activeSelf
    // where the flag alone matters.
    bool Showing(const Course& course) const { return course.camera->activeInHierarchy(); }

    engine::World world;
    KameraTespit* tespit = nullptr;
    Course first, second;
};

TEST_F(CourseShowCameras, TheCourseThatIsOnShowsItsOwnCamera) {
    first.root->SetActive(true);
    EXPECT_FALSE(first.camera->activeSelf()) << "off until the car is in the zone";
    tespit->OnZoneEnter(*first.zone);
    EXPECT_TRUE(Showing(first));
    tespit->OnZoneExit(*first.zone);
    EXPECT_FALSE(Showing(first));

    // Left in the zone as the course goes: a replay starts behind the car.
    tespit->OnZoneEnter(*first.zone);
    first.root->SetActive(false);
    first.root->SetActive(true);
    // The root is on again here, so a flag left set when the course went off would show the camera
    // at once.
    EXPECT_FALSE(first.camera->activeSelf());

    first.root->SetActive(false);
    second.root->SetActive(true);
    tespit->OnZoneEnter(*second.zone);
    EXPECT_TRUE(Showing(second));
    EXPECT_FALSE(first.camera->activeSelf());
    tespit->OnZoneExit(*second.zone);
    EXPECT_FALSE(Showing(second));
}

TEST_F(CourseShowCameras, ACourseGoingOffLeavesTheOtherCoursesCameraInPlace) {
    // The second course comes on before the first one goes.
    first.root->SetActive(true);
    second.root->SetActive(true);
    first.root->SetActive(false);
    // The switch already holds the second course's camera, so the first one going off must not
    // clear it; a course may take back only its own.
    EXPECT_EQ(tespit->GorevKamerasi.Get(), second.camera);
    second.root->SetActive(false);
    EXPECT_FALSE(tespit->GorevKamerasi) << "no course on, no camera to show";
}

TEST(CourseShowCamera, WithoutACameraTheCourseIsReportedAndTheSwitchKeepsItsCamera) {
    engine::World world;
    engine::SceneObject* camera = world.CreateObject("ShowCamera");
    auto* tespit = world.CreateObject("Detector")->AddComponent<KameraTespit>();
    tespit->GorevKamerasi = camera;
    engine::SceneObject* course = world.CreateObject("Course");
    course->SetActive(false);
    course->AddComponent<CourseShowCamera>()->Tespitler.push_back(tespit);
    const uint64_t from = engine::Log::NextSequence();
    course->SetActive(true);
    EXPECT_TRUE(engine::Log::ContainsSince("has no Kamera", from));
    // A course with no Kamera must not overwrite the switch's camera with null.
    EXPECT_EQ(tespit->GorevKamerasi.Get(), camera);
}

} // namespace
