// Layer III side information (ISO/IEC 11172-3 2.4.1.7, ISO/IEC 13818-3 2.4.1.7).
#include "mpeg/layer3.h"

namespace mpeg {

int sideInfoBytes(const FrameHeader& header) {
  if (header.version == 1) { return header.channels() == 1 ? 17 : 32; }
  return header.channels() == 1 ? 9 : 17;
}

void readSideInfo(BitReader& reader, const FrameHeader& header, SideInfo& sideInfo) {
  const bool mpeg1 = header.version == 1;
  const int channels = header.channels();
  sideInfo.granules = mpeg1 ? 2 : 1;
  sideInfo.mainDataBegin = static_cast<int>(reader.read(mpeg1 ? 9 : 8));
  reader.skip(static_cast<std::size_t>(mpeg1 ? (channels == 1 ? 5 : 3) : (channels == 1 ? 1 : 2)));
  sideInfo.scfsi = {};
  if (mpeg1) {
    for (int channel = 0; channel < channels; ++channel) { sideInfo.scfsi[channel] = static_cast<int>(reader.read(4)); }
  }
  for (int granule = 0; granule < sideInfo.granules; ++granule) {
    for (int channel = 0; channel < channels; ++channel) {
      GranuleChannel& info = sideInfo.channels[granule][channel];
      info = GranuleChannel{};
      info.part23Length = static_cast<int>(reader.read(12));
      info.bigValues = static_cast<int>(reader.read(9));
      info.globalGain = static_cast<int>(reader.read(8));
      info.scalefacCompress = static_cast<int>(reader.read(mpeg1 ? 4 : 9));
      info.windowSwitching = reader.read(1) != 0;
      if (info.windowSwitching) {
        info.blockType = static_cast<int>(reader.read(2));
        info.mixedBlock = reader.read(1) != 0;
        info.tableSelect[0] = static_cast<int>(reader.read(5));
        info.tableSelect[1] = static_cast<int>(reader.read(5));
        for (int& gain : info.subblockGain) { gain = static_cast<int>(reader.read(3)); }
        // Implicit region boundaries (2.4.2.7): region 0 ends after 8 bands (9 band windows) of pure
        // short blocks, after 7 + 1 bands otherwise; region 1 takes the rest (no region 2).
        info.region0Count = info.blockType == 2 && !info.mixedBlock ? 8 : 7;
        // Block type 0 with window switching is forbidden; decode such a granule as long blocks.
        if (info.blockType == 0) { info.windowSwitching = false; }
      } else {
        for (int region = 0; region < 3; ++region) { info.tableSelect[region] = static_cast<int>(reader.read(5)); }
        info.region0Count = static_cast<int>(reader.read(4));
        info.region1Count = static_cast<int>(reader.read(3));
      }
      if (mpeg1) { info.preflag = static_cast<int>(reader.read(1)); }
      info.scalefacScale = static_cast<int>(reader.read(1));
      info.count1Table = static_cast<int>(reader.read(1));
      // At most 288 pairs fit into a granule.
      if (info.bigValues > 288) { info.bigValues = 288; }
    }
  }
}

}  // namespace mpeg
