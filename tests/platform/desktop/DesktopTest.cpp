/*
 * Checks what the desktop code hands to other programs: subprocesses, the opener of web pages, and
 * the zenity dialogs of alerts. A ScriptedProgram takes the place of a real program and writes
 * what it was given to a record, while one test uses the real zenity on a virtual display. Alerts
 * are started with spawn and finished by running the main loop until their answer is there.
 */
#include <fcntl.h>
#include <gmock/gmock.h>

#include "platform/application/Application.h"
#include "platform/base/Text.h"
#include "platform/desktop/Alert.h"
#include "platform/desktop/Subprocess.h"
#include "platform/desktop/Workspace.h"
#include "tests/support/common/Waiting.h"
#include "tests/support/desktop/ScriptedProgram.h"
#include "tests/support/desktop/VirtualDisplay.h"

namespace quorvo::platform {
namespace {

using test::eventually;
using test::hasNoChildren;
using test::ScriptedProgram;
using testing::HasSubstr;

const Alert question{
    .messageText = "Out of credits.", .informativeText = "Buy more.", .buttons = {"Buy", "Close"}};

auto show(Alert alert) { return spawn(AlertPresenter::system()->runModal(std::move(alert))); }

TEST(Subprocess, InheritsNeitherDescriptorsNorSignalState) {
  // F_DUPFD gives a descriptor of 40 or above without close-on-exec, so the child would inherit it
  // unless it is closed on purpose. An ignored signal likewise survives exec.
  int hostFile = fcntl(STDERR_FILENO, F_DUPFD, 40);
  auto previous = std::signal(SIGPIPE, SIG_IGN);
  // The pool's threads block every signal.
  auto outputOf = [](std::vector<std::string> arguments) {
    return runMainLoop(
        spawn([&] -> Task<std::string> { co_return Subprocess({arguments}).readOutput(); }).value());
  };

  // Descriptor 3 is the directory that ls itself has open.
  EXPECT_EQ(outputOf({"ls", "/proc/self/fd"}), "0\n1\n2\n3\n");
  std::string status = outputOf({"cat", "/proc/self/status"});
  EXPECT_THAT(status, HasSubstr("SigBlk:\t0000000000000000"));
  // The mask has 16 hex digits. The last 7 must be zero, which covers signals 1 to 28 and so
  // SIGPIPE, number 13.
  EXPECT_THAT(status, testing::ContainsRegex("SigIgn:\t[0-9a-f]{9}0000000"));
  EXPECT_TRUE(hasNoChildren());

  std::signal(SIGPIPE, previous);
  close(hostFile);
}

TEST(Workspace, OpensOnlyWebPagesAndLeavesNoZombie) {
  // Records the number of arguments and the first one, so a URL split or expanded by a shell would
  // show.
  ScriptedProgram opener("xdg-open", R"(echo "$#:$1" >>"$RECORD")");
  for (auto [url, isWebPage] : {std::pair{"--manual", false},
                                {"/etc/passwd", false},
                                {"file:///etc/passwd", false},
                                {"javascript:alert(1)", false},
                                {"HTTPS://quorvo.example/a?b=$(id);c='d'&e", true}})
    EXPECT_EQ(Workspace::system()->open(URL::parse(url).value()), isWebPage) << url;

  // The opener runs in the background, and its record is complete once no child is left.
  ASSERT_TRUE(eventually(hasNoChildren));
  EXPECT_EQ(opener.record(), "1:HTTPS://quorvo.example/a?b=$(id);c='d'&e\n");
}

TEST(Alert, PassesHostileTextAsBoundedPlainText) {
  ScriptedProgram zenity("zenity", R"(printf '%s|' "$@" >>"$RECORD"; echo --a__b)");
  // The single byte in front puts each two-byte é at an odd offset, so a cut at an even number of
  // bytes would fall inside a character.
  std::string endless = "x";
  while (endless.size() < 300'000) endless += "é";

  // The length of 18 is given because the literal would otherwise end at its zero byte. The zero
  // and the escape character become spaces, and the bad byte becomes U+FFFD.
  auto answer = show({.messageText = std::string("--help <b>$(id)\0\x1b\xff", 18),
                      .informativeText = endless,
                      .buttons = {"Close", "--a_b"}});

  // Zenity reads an underscore in a label as a mnemonic, so "--a_b" is passed as "--a__b". Its
  // output has to be matched back to button 1.
  EXPECT_EQ(runMainLoop(answer.value()), 1);
  EXPECT_THAT(zenity.record(), HasSubstr("|--no-markup|"));
  EXPECT_THAT(zenity.record(), HasSubstr("|--text=--help <b>$(id)  \uFFFD\n\nxé"));
  EXPECT_THAT(zenity.record(), testing::EndsWith("é…|--extra-button=Close|--extra-button=--a__b|"));
  EXPECT_TRUE(isValidUTF8(zenity.record()));
}

TEST(Alert, ShowsOneAtATime) {
  ScriptedProgram zenity("zenity", R"(echo -n '(' >>"$RECORD"; sleep 0.05; echo -n ')' >>"$RECORD")");
  // The list starts all three alerts before the first is waited for. Overlapping dialogs would
  // record "((".
  for (const auto& answer : {show(question), show(question), show(question)}) runMainLoop(answer.value());
  EXPECT_EQ(zenity.record(), "()()()");
}

TEST(Alert, GoesToStandardErrorWithoutADisplayOrZenity) {
  // The first round finds no zenity on the path, and the second has the real path but no display.
  for (const std::string& searched : std::vector<std::string>{"/nowhere", std::getenv("PATH")}) {
    test::ScopedVariable path("PATH", searched);
    testing::internal::CaptureStderr();
    EXPECT_EQ(runMainLoop(show(question).value()), std::nullopt);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Out of credits.\n\nBuy more.\n") << searched;
  }
}

TEST(Alert, ClosesWithEscapeAndWithTheApplication) {
  test::VirtualDisplay display;
  testing::internal::CaptureStderr();
  auto escaped = show(question);
  display.press("zenity", {"Escape"});
  EXPECT_EQ(runMainLoop(escaped.value()), std::nullopt);

  // One alert shows at a time, so the second is still waiting for its turn when terminate() has to
  // end both.
  auto abandoned = {show(question), show(question)};
  ASSERT_TRUE(eventually([&] { return display.shows("zenity"); }));
  Application::terminate();
  for (const auto& answer : abandoned) EXPECT_EQ(runMainLoop(answer.value()), std::nullopt);
  // Nothing fell back to standard error, so the alerts really went to the display.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace quorvo::platform
