// A clean engine per test: fresh director state, quiet log, a running scene to attach nodes to, and
// the desktop's image decoder and fonts.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/backends/sdlmedia/SdlMedia.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine::fixtures {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        Log::clear();
        SdlMedia::install();
        FileUtils::getInstance().reset();
        director()->reset();
        scene_ = Scene::create();
        director()->runWithScene(scene_);
    }

    void TearDown() override {
        director()->reset();
        FileUtils::getInstance().reset();
        Log::setEchoToStderr(true);
    }

    static Director* director() { return Director::getInstance(); }
    Scene* scene() const { return scene_; }

    // One frame per step.
    static void run(std::initializer_list<float> steps) {
        for (float dt : steps) {
            director()->drawFrame(dt);
        }
    }
    static void runFrames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            director()->drawFrame(dt);
        }
    }

private:
    Scene* scene_ = nullptr;
};

}  // namespace engine::fixtures
