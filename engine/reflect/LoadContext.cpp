/*
 * Builds load errors and hands deferred work to the lists a load supplies. A null pointer in
 * LoadContext changes what a call does: without an allowance nothing is limited, without
 * parallelWork the work runs at once, and without fixups or a scope a reference is an error.
 */
#include "engine/reflect/LoadContext.h"

#include "engine/core/SceneObject.h"

namespace engine {
namespace {
std::string Describe(const std::string& file, const std::string& objectPath, const std::string& field,
                     const std::string& message) {
    std::string text = file.empty() ? "(data)" : file;
    if (!objectPath.empty()) text += ": object '" + objectPath + "'";
    if (!field.empty()) text += ": field '" + field + "'";
    return text + ": " + message;
}
} // namespace

// The base class is built before the members, so Describe reads the strings before they are moved
// from.
LoadError::LoadError(std::string f, std::string o, std::string fl, std::string m)
    : std::runtime_error(Describe(f, o, fl, m)), file(std::move(f)), objectPath(std::move(o)), field(std::move(fl)),
      message(std::move(m)) {}

SceneObject* ReferenceScope::Resolve(std::string_view path, SceneObject* holder) const {
    if (path == ".") return holder;
    if (path.starts_with("./")) return holder ? holder->FindPath(path.substr(2)) : nullptr;
    return ResolveAbsolute(path);
}

void LoadContext::Fail(const std::string& message) const { throw LoadError(file, objectPath, field, message); }

void LoadContext::SpendGenerated(size_t bytes, const char* what) const {
    if (!allowance) return;
    // Compared before subtracting, since the unsigned count would otherwise wrap round to a huge
    // allowance.
    if (bytes > allowance->generatedBytesLeft)
        Fail(std::string("the load makes too much ") + what + "; textures and meshes described in it would take more memory than a scene may use");
    allowance->generatedBytesLeft -= bytes;
}

void LoadContext::DeferParallel(std::function<void()> work) const {
    if (parallelWork) parallelWork->push_back(std::move(work));
    else work();
}

void LoadContext::DeferResolve(std::string path, std::function<void(SceneObject*, const LoadContext&)> assign) const {
    if (!fixups || !scope) Fail("a reference cannot be used here");
    // A copy, because the caller's context may describe another field by the time this runs. Its
    // fix-up list is cleared so that a fix-up cannot use it to grow the list being run.
    LoadContext where = *this;
    where.fixups = nullptr;
    fixups->push_back([where, path = std::move(path), assign = std::move(assign)] {
        SceneObject* target = where.scope->Resolve(path, where.holder);
        if (!target) where.Fail("no object at path '" + path + "'");
        assign(target, where);
    });
}

} // namespace engine
