// Small runnable examples of the engine modules a newcomer changes first, one scene each:
// "SceneSample" (objects, parents, a behaviour and a routine), "PhysicsSample" (bodies falling
// and coming to rest), "NavSample" (a baked mesh and an agent walking round a wall), "UiSample"
// (a canvas, a button and a slider through the event system) and "AudioSample" (a synthesised
// clip on a source). Play one with `--scene NAME`; each logs a line when its feature has done
// its work, which tests/play/samples checks.
#pragma once

namespace bk {
class Runtime;
}

namespace content {

void RegisterEngineSamples(bk::Runtime& rt);

}  // namespace content
