// Names the cases of a parameterised suite after their parameter's own `name` member.
#pragma once

#include <gtest/gtest.h>

#include <string>

// The name generator of INSTANTIATE_TEST_SUITE_P, for a parameter with a `name` member (a C string,
// a string or a view): the names must be valid GoogleTest names, letters, digits and underscores.
struct QelPuzzleTestCaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return std::string(info.param.name);
    }
};
