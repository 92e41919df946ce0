#pragma once

#include <gtest/gtest.h>

#include "platform/desktop/Alert.h"
#include "platform/desktop/Workspace.h"
#include "platform/dispatch/MainThread.h"

namespace quorvo::test {

/// Records alerts and the web pages that it opens. Its user answers each alert at once, with `choice`.
struct ScriptedDesktop : platform::AlertPresenter, platform::Workspace {
  Task<std::optional<std::int64_t>> runModal(platform::Alert alert) override {
    EXPECT_TRUE(platform::isMainThread());
    shown.push_back(std::move(alert));
    co_return choice;
  }
  void openWebPage(const URL& page) override { opened.push_back(page); }

  std::optional<std::int64_t> choice;
  std::vector<platform::Alert> shown;
  std::vector<URL> opened;
};

}  // namespace quorvo::test
