#pragma once
// Makes the service singletons (ads, analytics, attribution) on objects that survive scene loads,
// unless they already exist. The start-up scenes call it; a scene loaded directly (scripts, the
// desktop build's scene switch) calls it too, so it finds its services.
namespace pd {
class Engine;
namespace sdk {
void EnsureServices(Engine& engine);
}
}  // namespace pd
