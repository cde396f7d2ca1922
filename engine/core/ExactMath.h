// Trigonometry that gives the same bits on every CPU, for results that feed the simulation (a
// recording made on a desktop must replay on a phone). The C library's atan2f, asinf, acosf
// and tanf round differently on x86-64 and arm64; these use only + - * / and sqrt, which IEEE
// rounds exactly, evaluated in double and rounded once to float. Radians.
#pragma once

namespace bk {

float ExactAtan2(float y, float x);
float ExactAsin(float x);  // x clamped to [-1, 1]
float ExactAcos(float x);  // x clamped to [-1, 1]
float ExactTan(float x);

}  // namespace bk
