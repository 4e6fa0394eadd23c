#pragma once

#include <random>
#include <string>

namespace mivra {

/// A sound document with a little of everything, so that damage lands in every part of the reader.
extern const std::string kEveryFeature;

/// The text with one to three pieces changed, lost, repeated or put in.
std::string Damaged(std::string text, std::mt19937& random);

/// How many variants a seeded test tries. The environment variable MIVRA_VARIANTS asks for a longer run.
int VariantCount(int usual);

} // namespace mivra
