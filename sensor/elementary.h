#pragma once

namespace sensor {

// Sine, cosine and the exponential from +, -, x, / and exact roundings only, in a
// fixed order, so that a number made from them is the same on every processor
// (the C libraries' own promise no common last bit). Accurate to a few units in
// the last place over the arguments a frame meets.

struct SineCosine {
    double sine;
    double cosine;
};

// sin x and cos x for |x| < 2^20.
SineCosine sineCosine(double x);

// e^x; 0 below -745, infinity above 709.
double exponential(double x);

// log10 x; minus infinity at 0 and below.
double decimalLogarithm(double x);

// The standard normal distribution function, P(Z <= z); exactly 0 below -9 and 1
// above 9, where it is within 2e-19 of them.
double normalDistribution(double z);

}  // namespace sensor
