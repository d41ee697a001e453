// map-picture: draws an area of a scene from straight above with the game's own renderer and
// writes it as the map's picture. The content tools run it for every area (see
// content/tools/render_map_pictures.py); the pictures are checked in, so the game and its
// tests read a file and need no GPU for the map.
//
//   map-picture --content DIR --scene NAME --out FILE --centre X Z --extent EX EZ --size W H
//               [--show PATH]... [--hide PATH]...
//
// The picture spans world x from X - EX/2 to X + EX/2 left to right and z from Z + EZ/2 to
// Z - EZ/2 top to bottom (north up). --show and --hide switch scene objects on and off first
// (an area of a scene that holds several); the player's car, the UI and fog are left out.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/ResourceLibrary.h"
#include "engine/scene/SceneManager.h"

namespace {

struct Options {
    std::string content, scene, out;
    float centreX = 0, centreZ = 0, extentX = 1000, extentZ = 1000;
    int width = 1024, height = 1024;
    std::vector<std::string> show, hide;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "map-picture: %s\n", message.c_str());
    return 1;
}

bool Parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto need = [&](int n) {
            if (i + n >= argc) {
                error = arg + " needs " + std::to_string(n) + " value(s)";
                return false;
            }
            return true;
        };
        if (arg == "--content" && need(1)) o.content = argv[++i];
        else if (arg == "--scene" && need(1)) o.scene = argv[++i];
        else if (arg == "--out" && need(1)) o.out = argv[++i];
        else if (arg == "--show" && need(1)) o.show.push_back(argv[++i]);
        else if (arg == "--hide" && need(1)) o.hide.push_back(argv[++i]);
        else if (arg == "--centre" && need(2)) {
            o.centreX = std::strtof(argv[++i], nullptr);
            o.centreZ = std::strtof(argv[++i], nullptr);
        } else if (arg == "--extent" && need(2)) {
            o.extentX = std::strtof(argv[++i], nullptr);
            o.extentZ = std::strtof(argv[++i], nullptr);
        } else if (arg == "--size" && need(2)) {
            o.width = std::atoi(argv[++i]);
            o.height = std::atoi(argv[++i]);
        } else if (error.empty()) {
            error = "unknown option " + arg;
        }
        if (!error.empty()) return false;
    }
    if (o.content.empty() || o.scene.empty() || o.out.empty()) error = "--content, --scene and --out are needed";
    else if (o.width <= 0 || o.height <= 0 || o.extentX <= 0 || o.extentZ <= 0) error = "sizes must be positive";
    return error.empty();
}

// Objects that are no part of the place: the player's car, set down by the level's start.
void HideCars(engine::SceneObject& object) {
    if (object.Name().rfind("Golf-", 0) == 0) {
        object.SetActive(false);
        return;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) HideCars(*object.Child(i));
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!Parse(argc, argv, o, error)) return Fail(error);

    engine::World world;
    world.Scenes().SetContentDirectory(o.content);
    world.Resources().SetContentDirectory(o.content);
    if (!world.Scenes().LoadBuildList(error)) return Fail(error);
    world.Scenes().SetWaitForBackgroundLoads(true);

    engine::Window window;
    engine::WindowSettings settings;
    settings.title = "map-picture";
    settings.width = o.width;
    settings.height = o.height;
    settings.resizable = false;
    settings.vsync = false;
    settings.hidden = true;
    if (!window.Open(settings, error)) return Fail("cannot open a window: " + error);
    if (window.DrawableWidth() != o.width || window.DrawableHeight() != o.height)
        return Fail("the window came out " + std::to_string(window.DrawableWidth()) + "x" +
                    std::to_string(window.DrawableHeight()));
    engine::Renderer renderer;
    if (!renderer.Init(window, error)) return Fail(error);
    renderer.SetQualityLevel(2);

    if (!world.Scenes().LoadSceneNow(o.scene)) return Fail("cannot load " + o.scene);
    for (const std::string& path : o.hide) {
        engine::SceneObject* object = world.FindByPath(path);
        if (!object) return Fail("no object " + path);
        object->SetActive(false);
    }
    for (const std::string& path : o.show) {
        engine::SceneObject* object = world.FindByPath(path);
        if (!object) return Fail("no object " + path);
        for (engine::SceneObject* up = object; up; up = up->Parent()) up->SetActive(true);
    }
    for (const auto& root : world.ActiveScene().Roots()) HideCars(*root);
    if (engine::RenderSettings* atmosphere = engine::RenderSettings::FindActive(world)) atmosphere->fog = false;
    for (engine::Camera* camera : world.FindAllComponents<engine::Camera>()) camera->SetEnabled(false);

    // Far above, looking straight down with a narrow view: nearly a plan, tall buildings
    // leaning out by a few metres at the edges. Its up is north (+z).
    const float fov = 8;
    const float height = o.extentZ * 0.5f / std::tan(fov * 0.5f * 3.14159265f / 180.0f);
    engine::SceneObject* eye = world.CreateObject("MapPictureCamera");
    eye->SetWorldPosition({o.centreX, height, o.centreZ});
    eye->SetWorldRotation(engine::Quat::Euler(90, 0, 0));
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = fov;
    camera->nearClip = height - 600;
    camera->farClip = height + 200;
    camera->depth = 1000;

    for (int i = 0; i < 3; ++i) {
        renderer.Render(world, nullptr);
        window.SwapBuffers();
    }
    engine::Image2D picture;
    if (!renderer.ReadFrame(picture, error)) return Fail(error);
    if (!engine::PngWriter::Write(o.out, picture, error)) return Fail(error);
    std::printf("wrote %s (%dx%d)\n", o.out.c_str(), picture.width, picture.height);
    renderer.Shutdown();
    return 0;
}
