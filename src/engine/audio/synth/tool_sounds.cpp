// The tools: water, foam, welding, glass, hammer, air, the tyre pump, the wash-bay machines, and
// the hand tools of the repair (sponge and cloth scrub, vacuum, torch ignition, sanding, spray
// paint).
// Loops are rendered a little longer than their period and folded (MakeSeamless) so they repeat
// without a seam.
#include <algorithm>

#include "engine/audio/synth/sounds.hpp"

namespace ls::synth {

Buffer Water() {
  Noise n(201), m(202);
  Biquad spray(Biquad::Type::Band, 2600.0, 0.6);
  Biquad fizz(Biquad::Type::High, 6500.0, 0.7);
  OnePole wobble(3.0f);
  return ToolLoop(
      [&](double) {
        // A slowly wandering level, like a hand-held hose.
        const float level = 0.85f + 2.0f * wobble.Low(m.Next());
        return level * (0.8f * spray.Process(n.Next()) + 0.1f * fizz.Process(n.Next()));
      },
      0.55f);
}

Buffer Foam() {
  Noise n(211), pick(212);
  Biquad soft(Biquad::Type::Low, 1200.0, 0.7);
  // Bubbles: tiny rising sine chirps at random moments.
  struct Bubble {
    double start = -1.0, life = 0.0, hz = 0.0, phase = 0.0;
    float amp = 0.0f;
  };
  Bubble bubbles[24];
  int next = 0;
  return ToolLoop(
      [&](double t) {
        if (pick.Unit() < 0.0016f) {
          Bubble& bb = bubbles[next++ % 24];
          bb = {t, 0.012 + 0.02 * static_cast<double>(pick.Unit()),
                600.0 + 1600.0 * static_cast<double>(pick.Unit()), 0.0, 0.3f + 0.7f * pick.Unit()};
        }
        float s = 0.3f * soft.Process(n.Next());
        for (Bubble& bb : bubbles) {
          const double u = t - bb.start;
          if (bb.start < 0.0 || u > bb.life) continue;
          bb.phase += bb.hz * (1.0 + 0.6 * u / bb.life) / kRate;
          s += bb.amp * 0.35f *
               static_cast<float>(std::sin(kTwoPi * bb.phase) * std::sin(std::numbers::pi * u / bb.life));
        }
        return s;
      },
      0.5f);
}

Buffer Weld() {
  Noise n(221), pick(222);
  Biquad crackle(Biquad::Type::Band, 3200.0, 1.0);
  Biquad hiss(Biquad::Type::High, 5000.0, 0.7);
  Osc buzz;
  OnePole buzzLp(1200.0f);
  OnePole flutter(8.0f);
  return ToolLoop(
      [&](double) {
        // Random sparks: impulses of random size into a ringing band.
        const float spark = pick.Unit() < 0.004f ? (pick.Next() * 6.0f) : 0.0f;
        const float level = 0.7f + 3.0f * flutter.Low(n.Next());
        return 0.8f * crackle.Process(spark) + 0.15f * level * hiss.Process(n.Next()) +
               0.12f * level * buzzLp.Low(buzz.Saw(100.0));
      },
      0.55f);
}

Buffer Glass() {
  Buffer b(Frames(1.0));
  Noise n(231), pick(232);
  Biquad hp(Biquad::Type::High, 2200.0, 0.7);
  for (size_t i = 0; i < Frames(0.25); ++i)
    b[i] += 0.6f * hp.Process(n.Next()) * Strike(TimeOf(i), 0.05, 0.001);
  // Shards: high inharmonic pings, dense at first and fewer later.
  for (int k = 0; k < 45; ++k) {
    const float u = pick.Unit();
    const double at = 0.6 * static_cast<double>(u * u);
    const double hz = 2500.0 + 4500.0 * static_cast<double>(pick.Unit());
    const double tau = 0.02 + 0.08 * static_cast<double>(pick.Unit());
    const float amp = (0.25f + 0.4f * pick.Unit()) * (1.0f - 0.7f * u);
    const size_t start = Frames(at);
    Osc a, c, d;
    for (size_t i = 0; start + i < b.size() && i < Frames(tau * 6.0); ++i) {
      const double t = TimeOf(i);
      b[start + i] +=
          amp * Strike(t, tau, 0.0005) * (a.Sine(hz) + 0.5f * c.Sine(hz * 1.51) + 0.3f * d.Sine(hz * 2.29));
    }
  }
  FadeEnds(b, 0.0, 0.05);
  Normalize(b, 0.75f);
  return b;
}

Buffer Hammer() {
  Buffer b(Frames(0.3));
  const double partials[] = {550.0f, 1390.0f, 2830.0f};
  const double taus[] = {0.06, 0.04, 0.02};
  const float amps[] = {0.6f, 0.4f, 0.25f};
  for (int k = 0; k < 3; ++k) {
    Osc o;
    for (size_t i = 0; i < b.size(); ++i)
      b[i] += amps[k] * o.Sine(partials[k]) * Strike(TimeOf(i), taus[k], 0.0005);
  }
  AddThud(b, 0.0, 140.0f, 0.04, 0.6f, 241);
  AddClick(b, 0.0, 0.6f, 242, 3000.0f);
  FadeEnds(b, 0.0, 0.03);
  Normalize(b, 0.8f);
  return b;
}

Buffer Blower() {
  Noise n(251);
  Biquad air(Biquad::Type::Band, 900.0, 0.5);
  OnePole low(300.0f);
  Osc hum, hum2, blade;
  return ToolLoop(
      [&](double) {
        const float chop = 1.0f - 0.15f * (0.5f + 0.5f * blade.Sine(35.0));
        return chop * (0.6f * air.Process(n.Next()) + 0.4f * low.Low(n.Next())) + 0.08f * hum.Sine(140.0) +
               0.04f * hum2.Sine(280.0);
      },
      0.55f);
}

Buffer Pump() {
  Buffer b(Frames(0.7));
  Noise n(261);
  Biquad bp;
  // The push: air through the hose, rising in pitch as the pressure builds.
  for (size_t i = 0; i < Frames(0.45); ++i) {
    const double t = TimeOf(i);
    bp.Set(Biquad::Type::Band, 600.0 + 1400.0 * t / 0.45, 1.5);
    b[i] += 0.8f * bp.Process(n.Next()) * static_cast<float>(std::sin(std::numbers::pi * t / 0.45));
  }
  AddClick(b, 0.44, 0.5f, 262, 1500.0f);
  // The valve lets a short puff go.
  Biquad puff(Biquad::Type::Band, 3000.0, 0.8);
  for (size_t i = Frames(0.48); i < Frames(0.66); ++i) {
    const double t = TimeOf(i) - 0.48;
    b[i] += 0.35f * puff.Process(n.Next()) * Adsr(t, 0.01, 0.05, 0.6f, 0.1, 0.07);
  }
  FadeEnds(b, 0.005, 0.03);
  Normalize(b, 0.7f);
  return b;
}

Buffer WashMachine() {
  Noise n(271);
  Biquad spray(Biquad::Type::Band, 2200.0, 0.6);
  Biquad swish(Biquad::Type::Band, 600.0, 0.8);
  Osc motor, sweep;
  OnePole motorLp(400.0f);
  return ToolLoop(
      [&](double) {
        // Two passes a second of the spray arm.
        const float pass = 0.5f + 0.5f * sweep.Sine(2.0);
        return 0.45f * spray.Process(n.Next()) + 0.5f * pass * swish.Process(n.Next()) +
               0.25f * motorLp.Low(motor.Saw(50.0));
      },
      0.55f);
}

Buffer BrushMachine() {
  Noise n(281);
  Biquad bristle(Biquad::Type::Band, 1800.0, 0.9);
  OnePole rumble(150.0f);
  Osc motor, turn;
  OnePole motorLp(500.0f);
  return ToolLoop(
      [&](double) {
        // The brush turns four times a second; each pass of the bristles swishes.
        const float w = 0.5f + 0.5f * turn.Sine(4.0);
        return 0.7f * w * w * bristle.Process(n.Next()) + 0.25f * motorLp.Low(motor.Saw(75.0)) +
               0.3f * rumble.Low(n.Next());
      },
      0.55f);
}

Buffer DryMachine() {
  Noise n(291);
  OnePole roar(700.0f);
  Biquad air(Biquad::Type::Band, 2000.0, 0.7);
  Osc hum, swell;
  return ToolLoop(
      [&](double) {
        const float level = 0.85f + 0.15f * swell.Sine(0.5);
        return level * (0.6f * roar.Low(n.Next()) + 0.2f * air.Process(n.Next())) + 0.12f * hum.Sine(120.0);
      },
      0.55f);
}

Buffer Scrub() {
  Noise n(301), grain(302);
  Biquad rub(Biquad::Type::Band, 1400.0, 0.8);
  Biquad wet(Biquad::Type::Band, 3800.0, 2.0);
  Osc stroke;
  return ToolLoop(
      [&](double) {
        // Back and forth three times a second: each stroke swells and fades; the wet squish
        // crackles most at the turn of a stroke.
        const float s = 0.5f + 0.5f * stroke.Sine(3.0);
        const float crackle = grain.Unit() < 0.02f * (1.0f - s) ? grain.Next() * 2.5f : 0.0f;
        return (0.25f + 0.75f * s * s) * rub.Process(n.Next()) + 0.5f * wet.Process(crackle);
      },
      0.5f);
}

Buffer Vacuum() {
  Noise n(311);
  Biquad air(Biquad::Type::Band, 1800.0, 0.6);
  Biquad whine(Biquad::Type::Band, 5200.0, 8.0);
  Osc motor, motor2, wobble;
  OnePole rumble(250.0f);
  return ToolLoop(
      [&](double) {
        const float w = 1.0f + 0.01f * wobble.Sine(1.5);
        return 0.55f * air.Process(n.Next()) + 0.25f * whine.Process(n.Next()) + 0.3f * rumble.Low(n.Next()) +
               0.08f * motor.Sine(310.0 * static_cast<double>(w)) +
               0.05f * motor2.Sine(620.0 * static_cast<double>(w));
      },
      0.55f);
}

Buffer TorchStart() {
  Buffer b(Frames(0.8));
  Noise n(321);
  // The igniter clicks twice, then the gas catches with a soft whoomp and settles into a hiss.
  AddClick(b, 0.02, 0.7f, 322, 3200.0);
  AddClick(b, 0.12, 0.8f, 323, 3400.0);
  Biquad whoomp;
  Biquad hiss(Biquad::Type::High, 4000.0, 0.7);
  for (size_t i = Frames(0.16); i < b.size(); ++i) {
    const double t = TimeOf(i) - 0.16;
    whoomp.Set(Biquad::Type::Band, 180.0 + 900.0 * std::min(1.0, t / 0.25), 0.9);
    const float body = Adsr(t, 0.03, 0.2, 0.35f, 0.35, 0.2);
    b[i] += 0.9f * body * whoomp.Process(n.Next()) + 0.25f * body * hiss.Process(n.Next());
  }
  FadeEnds(b, 0.002, 0.08);
  Normalize(b, 0.75f);
  return b;
}

Buffer Sanding() {
  Noise n(331), grit(332);
  Biquad rasp(Biquad::Type::Band, 2600.0, 0.9);
  Biquad hi(Biquad::Type::High, 6000.0, 0.7);
  Osc stroke;
  return ToolLoop(
      [&](double) {
        // Four short strokes a second, gritty: the pad catches on the grain in tiny bursts.
        const float s = 0.5f + 0.5f * stroke.Sine(4.0);
        const float catchy = grit.Unit() < 0.05f ? 1.8f : 1.0f;
        return (0.3f + 0.7f * s) * catchy * rasp.Process(n.Next()) + 0.15f * s * hi.Process(n.Next());
      },
      0.5f);
}

Buffer SprayPaint() {
  Noise n(341), ball(342);
  Biquad hiss(Biquad::Type::High, 3000.0, 0.7);
  Biquad body(Biquad::Type::Band, 7000.0, 0.8);
  OnePole flutter(6.0f);
  Biquad rattle(Biquad::Type::Band, 2200.0, 12.0);
  return ToolLoop(
      [&](double) {
        // A steady aerosol hiss that wavers a little, and now and then the mixing ball ticks.
        const float level = 0.9f + 2.0f * flutter.Low(n.Next());
        const float tick = ball.Unit() < 0.0006f ? 4.0f : 0.0f;
        return level * (0.6f * hiss.Process(n.Next()) + 0.3f * body.Process(n.Next())) +
               0.4f * rattle.Process(tick);
      },
      0.5f);
}

}  // namespace ls::synth
