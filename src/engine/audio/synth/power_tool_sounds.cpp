// The two power tools of the later repairs, each its own loop: the angle grinder (a high motor
// whine over the disc biting the metal, with sparks crackling) and the heat gun (a steady fan
// rush, a nozzle whistle and the element's mains hum, with now and then a tick as it heats).
// Rendered like the other tool loops: a little longer than their period and folded seamless.
#include <algorithm>

#include "engine/audio/synth/sounds.hpp"

namespace ls::synth {

Buffer Grinder() {
  Noise n(801), spark(802);
  Osc motor, motor2, wobble, bite;
  Biquad whine(Biquad::Type::Band, 3300.0, 6.0);
  Biquad screech(Biquad::Type::Band, 5200.0, 2.0);
  Biquad crackle(Biquad::Type::High, 6500.0, 0.7);
  OnePole motorLp(2500.0f);
  return ToolLoop(
      [&](double) {
        // The motor at ~183 Hz (11,000 rpm) with its harmonics, wavering as the disc is pressed.
        const double hz = 183.0 * (1.0 + 0.015 * static_cast<double>(wobble.Sine(1.5)));
        const float m = motorLp.Low(0.6f * motor.Saw(hz) + 0.3f * motor2.Square(2.0 * hz));
        // The disc on metal: a ringing band that swells twice a second as the stroke bites.
        const float pressure = 0.55f + 0.45f * (0.5f + 0.5f * bite.Sine(2.0));
        const float grind = pressure * (0.8f * whine.Process(n.Next()) + 0.35f * screech.Process(n.Next()));
        const float sparks = spark.Unit() < 0.01f ? 2.5f * spark.Next() : 0.0f;
        return 0.35f * m + grind + 0.3f * crackle.Process(sparks);
      },
      0.6f);
}

Buffer HeatGun() {
  Noise n(811), tick(812);
  Biquad fan(Biquad::Type::Band, 450.0, 0.7);
  Biquad whistle(Biquad::Type::Band, 1850.0, 14.0);
  Osc hum, hum2;
  Biquad tickBand(Biquad::Type::Band, 2800.0, 8.0);
  OnePole wander(3.0f);
  return ToolLoop(
      [&](double) {
        // A steadier, lower rush than the leaf blower, no blade flutter; a thin whistle at the nozzle.
        const float level = 1.0f + 1.5f * wander.Low(n.Next());
        const float air = level * (0.7f * fan.Process(n.Next()) + 0.5f * whistle.Process(n.Next()));
        // The element on the mains: 100 Hz hum with its second harmonic; now and then a tick.
        const float el = 0.06f * hum.Sine(100.0) + 0.03f * hum2.Sine(200.0);
        const float t = tick.Unit() < 0.0004f ? 4.0f : 0.0f;
        return air + el + 0.4f * tickBand.Process(t);
      },
      0.55f);
}

}  // namespace ls::synth
