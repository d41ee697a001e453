// The world's indexes of active components must say exactly what a walk over the scene would
// find, in the same order, through every change a game makes to its scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::Camera;
using engine::Json;
using engine::MeshRenderer;
using engine::SceneObject;

// A kind that is no behaviour, and a camera kind derived from Camera.
struct Marker : engine::Component {};
struct MirrorCamera : Camera {};

// Counts the hooks that saw the indexes disagree with a search while the scene was changing.
int gDisagreements = 0;

// Compares whole lists, so a wrong order, a duplicate or a leftover entry counts as a disagreement
// just as a missing one does. Asking for a kind not asked for before also creates its index.
template <class T>
bool Agrees(engine::World& world) {
    return world.ActiveComponents<T>() == world.FindAllComponents<T>();
}

// Compares from inside the hooks, while a change is still under way, which a check made after the
// change can't see. It sits on Street, so it runs when Street or an ancestor is switched or
// destroyed.
struct AgreementProbe : engine::Behaviour {
    void Check() {
        engine::World& world = engine::World::Current();
        // Mesh renderers are left out on purpose: asking here would create their index while SetUp
        // is still building the scene, and the late path would go untested. A mismatch is counted
        // rather than asserted, so that ExpectAgreement can report it with the name of the step.
        if (!Agrees<Camera>(world) || !Agrees<Marker>(world)) ++gDisagreements;
    }
    void OnActivated() override { Check(); }
    void OnDeactivated() override { Check(); }
    void OnDestroyed() override { Check(); }
};

class ActiveComponents : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is global and outlives the fixture, so a mismatch in one test would
        // otherwise fail the next.
        gDisagreements = 0;
        // Asked for before the scene is built, so these indexes follow every change; the
        // mesh renderers' index is made late, by its one walk, to check that path too.
        world.ActiveComponents<Camera>();
        world.ActiveComponents<MirrorCamera>();
        world.ActiveComponents<Marker>();
        // City (camera, marker)
        //   Street (marker, probe)
        //     Car (camera, mesh)
        //       Mirror (mirror camera)
        //   Park (mesh, marker)
        // Sky (camera)
        city = world.CreateObject("City");
        city->AddComponent<Camera>();
        city->AddComponent<Marker>();
        street = world.CreateObject("Street", city);
        street->AddComponent<Marker>();
        street->AddComponent<AgreementProbe>();
        car = world.CreateObject("Car", street);
        car->AddComponent<Camera>();
        car->AddComponent<MeshRenderer>();
        mirror = world.CreateObject("Mirror", car);
        mirror->AddComponent<MirrorCamera>();
        park = world.CreateObject("Park", city);
        park->AddComponent<MeshRenderer>();
        park->AddComponent<Marker>();
        sky = world.CreateObject("Sky");
        sky->AddComponent<Camera>();
    }

public: // the steps below change the scene through the fixture
    void ExpectAgreement(const std::string& after) {
        EXPECT_TRUE(Agrees<Camera>(world)) << after;
        EXPECT_TRUE(Agrees<MirrorCamera>(world)) << after;
        EXPECT_TRUE(Agrees<Marker>(world)) << after;
        // The first call, after the "building" step, is what creates the mesh renderers' index.
        EXPECT_TRUE(Agrees<MeshRenderer>(world)) << after;
        // The count is never reset between steps, so after one mismatch in a hook every later step
        // fails too; the first step reported is the one to look at.
        EXPECT_EQ(gDisagreements, 0) << after;
    }

    engine::World world;
    SceneObject *city = nullptr, *street = nullptr, *car = nullptr, *mirror = nullptr, *park = nullptr,
                *sky = nullptr;
};

// Each step works on the scene the steps before it left, so their order matters: Car has moved
// under Sky by the time Sky is switched off, and Street outlives the scene switch only because
// City was made persistent first.
TEST_F(ActiveComponents, AgreeWithAFullSearchThroughEveryChange) {
    struct Step {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing and reach the
        // scene through the fixture they are given.
        void (*change)(ActiveComponents&);
    };
    const Step steps[] = {
        {"building", [](ActiveComponents&) {}},
        {"an ancestor deactivated", [](ActiveComponents& t) { t.street->SetActive(false); }},
        {"a child toggled under the inactive ancestor", [](ActiveComponents& t) { t.car->SetActive(false); }},
        {"the ancestor back", [](ActiveComponents& t) { t.street->SetActive(true); }},
        {"the child back", [](ActiveComponents& t) { t.car->SetActive(true); }},
        {"a camera disabled", [](ActiveComponents& t) { t.car->GetComponent<Camera>()->SetEnabled(false); }},
        {"a component added to an inactive object, then the object activated",
         [](ActiveComponents& t) {
             t.park->SetActive(false);
             // Park is inactive when the camera is added, so it is the activation on the next line
             // that must bring the camera into the index.
             t.park->AddComponent<Camera>();
             t.park->SetActive(true);
         }},
        {"a component added before its object's earlier siblings' components",
         [](ActiveComponents& t) { t.street->AddComponent<Camera>(); }},
        {"an active subtree moved ahead of another",
         [](ActiveComponents& t) { t.car->SetParent(t.sky); }},
        {"a subtree moved under an inactive parent and back",
         [](ActiveComponents& t) {
             // Car and Mirror hang under Sky by now, so their components drop out and come back
             // together with Park's.
             t.sky->SetActive(false);
             t.park->SetParent(t.sky);
             t.sky->SetActive(true);
         }},
        {"a root made persistent", [](ActiveComponents& t) { t.world.MarkPersistent(t.city); }},
        {"a child made persistent", [](ActiveComponents& t) { t.world.MarkPersistent(t.mirror); }},
        {"a scene switch",
         [](ActiveComponents& t) {
             const Json scene = Json::parse(R"({"objects": [{"name": "Garage", "components": [{"type": "Camera"}],
                 "children": [{"name": "Lift", "components": [{"type": "Camera"}]}]}]})");
             // A failed ASSERT returns from this lambda only; the loop still goes on to the
             // comparison and the later steps.
             ASSERT_TRUE(t.world.Scenes().LoadSceneFromData("Garage", scene));
         }},
        {"a new object in the new scene, listed before the persistent ones",
         [](ActiveComponents& t) { t.world.CreateObject("Door")->AddComponent<Camera>(); }},
        {"a component destroyed, before the frame ends",
         [](ActiveComponents& t) { t.world.Destroy(t.city->GetComponent<Marker>()); }},
        {"the frame's end", [](ActiveComponents& t) { t.world.RunFrame(0.02f); }},
        {"an object destroyed, then the frame's end",
         [](ActiveComponents& t) {
             t.world.Destroy(t.street);
             t.world.RunFrame(0.02f);
         }},
    };
    for (const Step& step : steps) {
        step.change(*this);
        ExpectAgreement(step.name);
    }
    // Two empty lists agree as well, so this makes sure that cameras were still there to compare
    // at the end.
    EXPECT_FALSE(world.ActiveComponents<Camera>().empty());
}

TEST_F(ActiveComponents, ADerivedTypeIsListedUnderItsBaseKindToo) {
    // Asserted rather than expected, because the next check reads element 0.
    ASSERT_EQ(world.ActiveComponents<MirrorCamera>().size(), 1u);
    const auto& cameras = world.ActiveComponents<Camera>();
    EXPECT_NE(std::find(cameras.begin(), cameras.end(), world.ActiveComponents<MirrorCamera>()[0]), cameras.end());
}

TEST_F(ActiveComponents, TheActiveCameraIsTheDeepestThenTheFirstInSceneOrder) {
    Camera* cityCamera = city->GetComponent<Camera>();
    Camera* skyCamera = sky->GetComponent<Camera>();
    EXPECT_EQ(Camera::FindActive(world), cityCamera) << "all at depth 0: the first in scene order";
    sky->SetParent(nullptr);
    city->SetParent(sky);
    EXPECT_EQ(Camera::FindActive(world), skyCamera) << "the sky is now the city's parent, so first";
    // Depth outranks scene order: Sky still comes first in the scene, but its -1 loses to City's
    // 0.
    skyCamera->depth = -1;
    EXPECT_EQ(Camera::FindActive(world), cityCamera);
    mirror->GetComponent<Camera>()->depth = 5;
    EXPECT_EQ(Camera::FindActive(world), mirror->GetComponent<Camera>());
    mirror->GetComponent<Camera>()->SetEnabled(false);
    EXPECT_EQ(Camera::FindActive(world), cityCamera) << "a disabled camera stays listed but does not draw";
    // Switching City off takes Street, Car and Mirror with it, so Sky's camera is the only active
    // one left and wins even at depth -1.
    city->SetActive(false);
    EXPECT_EQ(Camera::FindActive(world), skyCamera);
    sky->SetActive(false);
    EXPECT_EQ(Camera::FindActive(world), nullptr);
}

TEST_F(ActiveComponents, AskingAgainWalksNothingWhileSearchesWalkTheScene) {
    // Creating an index walks the scene and would be counted, so it has to happen before the
    // counter is read.
    world.ActiveComponents<MeshRenderer>(); // a new kind: its one walk
    const uint64_t before = world.ObjectsVisitedBySearches();
    for (int i = 0; i < 10; ++i) {
        // Car is already active, so the first pass changes nothing and the other nine toggle it.
        // Each toggle alters both the mesh and the camera lists, which must follow without a walk.
        car->SetActive(i % 2 == 0);
        world.ActiveComponents<MeshRenderer>();
        Camera::FindActive(world);
    }
    EXPECT_EQ(world.ObjectsVisitedBySearches(), before);
    world.FindByName("no such object");
    // The six are City, Street, Car, Mirror, Park and Sky. Car ended the loop inactive, so
    // inactive objects are visited too.
    EXPECT_EQ(world.ObjectsVisitedBySearches(), before + 6) << "every object of the scene, once";
    world.FindByName("City");
    // City is the first object in the scene, so finding it adds a single visit to the six.
    EXPECT_EQ(world.ObjectsVisitedBySearches(), before + 7) << "a search stops at what it finds";
}

} // namespace
