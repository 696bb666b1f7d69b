// The declaration frame applies the saved render quality: code 1 is medium;
// codes 2 and 3 leave the quality the runtime started with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/headless_driver.h"
#include "platform/lifecycle/lifecycle.h"
#include "runtime/value/amf3.h"

namespace {

// Runs one whole start-up on a storage directory of its own and returns the quality in force
// afterwards. With nullopt no record file is written at all, so that case is a first launch rather
// than a record that lacks the key.
plat::Quality qualityAfterStartUp(std::optional<int> savedQuality) {
  char templ[] = "/tmp/dh-quality-XXXXXX";
  EXPECT_NE(::mkdtemp(templ), nullptr);
  const std::filesystem::path dir = templ;
  if (savedQuality) {
    auto record = rt::makeObject();
    record->set("tcoin", rt::Value(40));
    record->set("quality", rt::Value(static_cast<std::int32_t>(*savedQuality)));
    rt::Bytes bytes = rt::amf3::encode(rt::Value(record));
    std::ofstream(dir / "duskhollow.conf", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  app::Options options;
  options.headless = true;
  options.storage = dir.string();
  options.nowEpochMs = 1767225600000.0;
  options.timeZone = "UTC";
  plat::Quality q;
  {
    // The driver lives only in this block: the quality is read through its application while that
    // still exists, and the driver is gone before the directory it stores into is removed.
    app::HeadlessDriver driver(options);
    driver.execute("advance 5000");
    q = driver.application()->lifecycle().quality();
  }
  std::filesystem::remove_all(dir);
  return q;
}

TEST(RenderQuality, CodeOneIsMediumAndTheOthersWaitForThePlayer) {
  EXPECT_EQ(qualityAfterStartUp(std::nullopt), plat::Quality::Medium);  // default code 1
  EXPECT_EQ(qualityAfterStartUp(1), plat::Quality::Medium);
  // High is the quality the runtime starts with, so these two rows expect that nothing was
  // applied.
  EXPECT_EQ(qualityAfterStartUp(2), plat::Quality::High);
  EXPECT_EQ(qualityAfterStartUp(3), plat::Quality::High);
}

}  // namespace
