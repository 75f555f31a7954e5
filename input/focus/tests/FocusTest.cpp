#include <gtest/gtest.h>
TEST(Focus, Builds) {}
