// The synthesized sounds, one function each, grouped by file: ui_sounds.cpp (buttons, rewards,
// celebrations), vehicle_sounds.cpp (lift, engine, doors, hood, trash), tool_sounds.cpp (the
// cleaning and repair tools), power_tool_sounds.cpp (grinder, heat gun), option_sounds.cpp
// (level 3's picks), prop_sounds.cpp (level 8's fittings),
// tyre_sounds.cpp (level 4's new tyres), music.cpp (the music loop). Each returns
// finished samples at 48 kHz: mono except Music (stereo, interleaved). Loops (marked) are exactly their
// period long and join seamlessly.
#pragma once

#include "engine/audio/synth/dsp.hpp"

namespace ls::synth {

// ui_sounds.cpp
Buffer ButtonClick();
Buffer Money();
Buffer LevelComplete();
Buffer Star();
Buffer Celebrate();
Buffer Particle();
Buffer Picks();

// vehicle_sounds.cpp
Buffer RampUp();
Buffer RampDown();
Buffer CarIdle();  // loop
Buffer EngineStart();
Buffer DoorOpen();
Buffer DoorClose();
Buffer HoodOpen();
Buffer HoodClose();
Buffer Trash();
Buffer TrashFall();

// tool_sounds.cpp
Buffer Water();  // loop
Buffer Foam();   // loop
Buffer Weld();   // loop
Buffer Glass();
Buffer Hammer();
Buffer Blower();  // loop
Buffer Pump();
Buffer WashMachine();   // loop
Buffer BrushMachine();  // loop
Buffer DryMachine();    // loop
Buffer Scrub();         // loop: sponge, cloth
Buffer Vacuum();        // loop
Buffer TorchStart();
Buffer Sanding();     // loop: scratch remover, body filler
Buffer SprayPaint();  // loop

// option_sounds.cpp (level 3's picks)
Buffer WindowChange();
Buffer Siren();
Buffer Sticker();

// prop_sounds.cpp (level 8's fittings)
Buffer LightPlace();
Buffer BarrierPlace();
Buffer SignalPlace();
Buffer StretcherPlace();
Buffer ExtinguisherPlace();
Buffer KitPlace();
Buffer PaintPlace();

// power_tool_sounds.cpp
Buffer Grinder();  // loop
Buffer HeatGun();  // loop

// tyre_sounds.cpp (level 4's tyre pick)
Buffer TyrePlace();

// music.cpp
Buffer Music();  // stereo loop

// Shared pieces.
// A struck bell-like note: partials 1, 2, 3 of `hz`, decaying with tau.
void AddBell(Buffer& b, double at, double hz, double tau, float amp);
// A short click (latch, switch): high-passed noise plus a quick high ping.
void AddClick(Buffer& b, double at, float amp, uint32_t seed, double pingHz = 2400.0);
// A low thud (door, bin, tyre): falling sine plus low-passed noise.
void AddThud(Buffer& b, double at, double hz, double tau, float amp, uint32_t seed);

}  // namespace ls::synth
