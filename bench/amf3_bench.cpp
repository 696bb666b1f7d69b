// Encoding and decoding a save record of about 1,000 mixed keys, as every
// save writes it (AMF3 file) and the cloud copy carries it (JSON text).
#include <benchmark/benchmark.h>

#include <string>

#include "full_record.h"
#include "runtime/value/amf3.h"
#include "runtime/value/json.h"

namespace {

using rt::Value;

Value makeRecord() {
  auto record = rt::makeObject();
  for (int i = 0; i < 1000; ++i) {
    const std::string key = "key" + std::to_string(i);
    switch (i % 10) {
      case 0: {  // a list of 100 numbers
        auto l = rt::makeList();
        for (int j = 0; j < 100; ++j) l->push(Value(j * 0.25));
        record->set(key, Value(l));
        break;
      }
      case 1:
      case 2: {  // a nested object, like a level's saved state
        auto o = rt::makeObject();
        o->set("found", Value(rt::makeList({1, 4, 9})));
        o->set("room", Value("main" + std::to_string(i % 8)));
        o->set("zoom", Value(i % 3 == 0));
        o->set("time", Value(1234.5 + i));
        record->set(key, Value(o));
        break;
      }
      case 3:
      case 4:
      case 5: record->set(key, Value(i % 2 ? "english" : "some longer text value " + std::to_string(i))); break;
      case 6:
      case 7: record->set(key, Value(i % 4 == 0)); break;
      default: record->set(key, Value(i * 37)); break;
    }
  }
  return Value(record);
}

// Encodes or decodes the record once per iteration; reports the bytes.
void encodeLoop(benchmark::State& state, const Value& record) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    rt::Bytes out = rt::amf3::encode(record);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["bytes"] = static_cast<double>(bytes);
}

void decodeLoop(benchmark::State& state, const Value& record) {
  const rt::Bytes wire = rt::amf3::encode(record);
  for (auto _ : state) {
    auto r = rt::amf3::decode(wire);
    if (!r.ok) state.SkipWithError(r.error.c_str());
    benchmark::DoNotOptimize(r.value);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * wire.size()));
  state.counters["bytes"] = static_cast<double>(wire.size());
}

void BM_Amf3Encode(benchmark::State& state) { encodeLoop(state, makeRecord()); }
BENCHMARK(BM_Amf3Encode);

void BM_Amf3Decode(benchmark::State& state) { decodeLoop(state, makeRecord()); }
BENCHMARK(BM_Amf3Decode);

void BM_Amf3EncodeFullRecord(benchmark::State& state) { encodeLoop(state, bench::fullRecord()); }
BENCHMARK(BM_Amf3EncodeFullRecord);

// As each save encodes: into one buffer kept between calls, after a change
// of one level's state (the parts of the record that did not change are
// copied from the encode before).
void BM_Amf3EncodeIntoFullRecord(benchmark::State& state) {
  const Value record = bench::fullRecord();
  rt::Bytes out;
  int n = 0;
  for (auto _ : state) {
    bench::changeLevelState(*record.object(), ++n);
    rt::amf3::encodeInto(record, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_Amf3EncodeIntoFullRecord);

// The same, with one text near the start of the record changed before each
// encode instead: the strings met no longer follow those of the encode
// before from the second one on, so every reference after it moves and
// nothing is copied.
void BM_Amf3EncodeIntoChangedFullRecord(benchmark::State& state) {
  const Value record = bench::fullRecord();
  auto front = rt::makeObject();
  front->set("changing", Value("a"));
  for (const auto& [key, value] : *record.object()) front->set(key, value);
  const Value changed(front);
  rt::Bytes out;
  int n = 0;
  for (auto _ : state) {
    front->set("changing", Value("change " + std::to_string(++n)));
    rt::amf3::encodeInto(changed, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_Amf3EncodeIntoChangedFullRecord);

void BM_Amf3DecodeFullRecord(benchmark::State& state) { decodeLoop(state, bench::fullRecord()); }
BENCHMARK(BM_Amf3DecodeFullRecord);

void BM_JsonStringify(benchmark::State& state) {
  const Value record = makeRecord();
  for (auto _ : state) {
    std::string text = rt::json::stringify(record);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_JsonStringify);

void BM_JsonParse(benchmark::State& state) {
  const std::string text = rt::json::stringify(makeRecord());
  for (auto _ : state) {
    auto v = rt::json::parse(text);
    if (!v) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParse);

}  // namespace
