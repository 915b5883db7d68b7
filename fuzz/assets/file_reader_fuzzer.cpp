// Fuzzes the bounded file read through scripted system calls: files that
// cannot be opened or described, special files, sizes that lie, short,
// interrupted and failing reads. The read must end, stay within its limit
// and give exactly the file's first bytes or a failure.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "assets/file_reader.h"

namespace {

using assets::ChunkRead;

class ScriptedCalls final : public assets::FileCalls {
 public:
  bool opens = true;
  bool described = true;
  bool regular = true;
  bool blocks = true;
  std::uint64_t claimedSize = 0;
  std::vector<std::uint8_t> steps;
  std::string_view content;
  mutable int openCount = 0;
  mutable int closeCount = 0;
  mutable bool failedARead = false;

  int openForReading(const std::filesystem::path&) const override {
    if (!opens) return -1;
    ++openCount;
    return 3;
  }
  std::optional<assets::FileFacts> describe(int) const override {
    if (!described) return std::nullopt;
    return assets::FileFacts{regular, claimedSize};
  }
  bool makeBlocking(int) const override { return blocks; }
  ChunkRead read(int, std::span<char> buffer) const override {
    // Each step: two bits of kind, six of the most bytes delivered (0: as
    // many as fit); after the script, whole reads.
    const std::uint8_t step = next_ < steps.size() ? steps[next_++] : 0;
    const int kind = step & 3;
    if (kind == 2) return {ChunkRead::Kind::Interrupted, 0};
    if (kind == 3) {
      failedARead = true;
      return {ChunkRead::Kind::Failed, 0};
    }
    const std::size_t most = (step >> 2) == 0 ? buffer.size() : static_cast<std::size_t>(step >> 2);
    const std::size_t count = std::min({most, buffer.size(), content.size() - delivered_});
    if (count == 0) return {ChunkRead::Kind::End, 0};
    std::copy_n(content.data() + delivered_, count, buffer.data());
    delivered_ += count;
    return {ChunkRead::Kind::Data, count};
  }
  void close(int) const override { ++closeCount; }

 private:
  mutable std::size_t next_ = 0;
  mutable std::size_t delivered_ = 0;
};

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  ScriptedCalls calls;
  calls.opens = (data[0] & 1) == 0;
  calls.described = (data[0] & 2) == 0;
  calls.regular = (data[0] & 4) == 0;
  calls.blocks = (data[0] & 8) == 0;
  // Sizes up to 2^40: a lie must not make the reader ask for that much.
  calls.claimedSize = (static_cast<std::uint64_t>(data[1]) << 32) | (static_cast<std::uint64_t>(data[2]) << 16) |
                      (static_cast<std::uint64_t>(data[3]) << 8) | data[4];
  const std::size_t maxBytes = static_cast<std::size_t>(data[5]) << 8 | data[6];
  const std::size_t stepCount = std::min<std::size_t>(data[7], size - 8);
  calls.steps.assign(data + 8, data + 8 + stepCount);
  calls.content = std::string_view(reinterpret_cast<const char*>(data + 8 + stepCount), size - 8 - stepCount);

  const assets::FileRead read = assets::readRegularFile(calls, "fuzzed", maxBytes);
  require(calls.closeCount == calls.openCount);
  require(read.bytes.size() <= maxBytes);
  if (calls.failedARead) require(read.status == assets::ReadStatus::Failed);
  if (read.status != assets::ReadStatus::Read) {
    require(read.bytes.empty() && !read.cut);
    return 0;
  }
  require(calls.opens && calls.described && calls.regular && calls.blocks);
  require(read.bytes == calls.content.substr(0, maxBytes));
  require(read.cut == (calls.content.size() > maxBytes));
  return 0;
}
