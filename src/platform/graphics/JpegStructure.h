#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// What decoding a JPEG will take, read from its marker segments without
// decoding anything: the frame, how many scans there are and how much of the
// frame they cover, and where the decoder's input ends. Markers are found as
// the decoder finds them: a segment's body (an EXIF thumbnail with scans of
// its own, say) is skipped by its length, and in entropy-coded data a 0xFF
// before 0x00 is a data byte, RSTn markers belong to the data, and a run of
// 0xFF fill bytes comes before a marker.
class JpegStructure {
  public:
    struct Component {
        int id = 0;
        int horizontalSampling = 1;
        int verticalSampling = 1;
    };

    // Stops at the end of image, at a second start of image (the decoder
    // refuses such a file) or where the bytes end or stop being JPEG.
    static JpegStructure Read(std::string_view jpeg);

    // The first frame header was read whole.
    bool HasFrame() const { return hasFrame_; }
    // The frame uses progressive coding (SOF2, SOF6, SOF10, SOF14).
    bool Progressive() const { return progressive_; }
    // More than one frame header: the decoder refuses such a file.
    bool HasSecondFrame() const { return secondFrame_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<Component>& Components() const { return components_; }

    // Scan headers (SOS) read whole.
    int Scans() const { return scans_; }
    // The 8x8 blocks of all components of the frame; a scan of every component
    // visits them all once.
    int64_t FrameBlocks() const;
    // The blocks that all scans together visit: decoding time grows with it.
    int64_t ScannedBlocks() const { return scannedBlocks_; }

    // The bytes of the file the decoder needs: through the end-of-image
    // marker; without one, as many as the frame's data could take at most,
    // so that whatever trails a page is never read.
    size_t End() const { return end_; }

    // Bytes the decoder keeps for the whole image's coefficients (two bytes
    // for each of a block's 64, blocks rounded up to whole MCUs): a
    // progressive or multi-scan file must hold them all until its last scan.
    int64_t CoefficientBytes() const;
    // Whether the decoder holds every coefficient at once: it does when the
    // frame is progressive or its components come in separate scans.
    bool NeedsCoefficientBuffer() const { return progressive_ || scans_ > 1 || partialScan_; }

  private:
    bool ReadFrame(std::string_view body);
    bool ReadScan(std::string_view body);
    // Blocks across and down of a component, before rounding to whole MCUs.
    int64_t BlocksAcross(const Component& component) const;
    int64_t BlocksDown(const Component& component) const;

    bool hasFrame_ = false;
    bool progressive_ = false;
    bool secondFrame_ = false;
    int width_ = 0;
    int height_ = 0;
    std::vector<Component> components_;
    int scans_ = 0;
    int64_t scannedBlocks_ = 0;
    bool partialScan_ = false;
    size_t end_ = 0;
};
