// A fresh storage folder and a headless run of the game on it, on the
// virtual clock from 2026-01-01 00:00 UTC, for tests that go through the
// start-up as a player would.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "app/headless_driver.h"
#include "platform/storage/storage.h"
#include "runtime/value/amf3.h"

class HeadlessRunTest : public ::testing::Test {
 protected:
  using json = nlohmann::json;

  void SetUp() override {
    char templ[] = "/tmp/dh-run-XXXXXX";
    ASSERT_NE(::mkdtemp(templ), nullptr);
    storage_ = templ;
  }
  void TearDown() override { std::filesystem::remove_all(storage_); }

  app::Options options(bool debug = false) const {
    app::Options o;
    o.headless = true;
    o.debug = debug;
    o.storage = storage_.string();
    o.nowEpochMs = 1767225600000.0;
    o.timeZone = "UTC";
    return o;
  }

  // One command; it must succeed.
  static json ask(app::HeadlessDriver& d, const std::string& line) {
    json answer = json::parse(d.execute(line));
    EXPECT_TRUE(answer["ok"]) << line << ": " << answer.dump();
    return answer;
  }
  static json field(app::HeadlessDriver& d, const std::string& name) { return ask(d, "field " + name)["value"]; }

  rt::Bytes fileBytes(const std::string& name) const {
    std::ifstream in(storage_ / name, std::ios::binary);
    return rt::Bytes(std::istreambuf_iterator<char>(in), {});
  }
  void writeRecord(const rt::Value& record) const {
    plat::Storage s(storage_.string());
    ASSERT_TRUE(s.write("duskhollow.conf", rt::amf3::encode(record)));
  }
  rt::ObjectRef readRecord() const {
    rt::amf3::DecodeResult r = rt::amf3::decode(fileBytes("duskhollow.conf"));
    EXPECT_TRUE(r.ok) << r.error;
    return r.value.object();
  }

  std::filesystem::path storage_;
};
