#include "testsupport/wav_builder.h"

#include "platform/bytes.h"

namespace testkit {

WavBuilder& WavBuilder::Format(int channels, int sampleRate, int bitsPerSample) {
  plat::ByteWriter w;
  w.U16(1).U16(static_cast<uint16_t>(channels)).U32(static_cast<uint32_t>(sampleRate));
  w.U32(static_cast<uint32_t>(sampleRate * channels * bitsPerSample / 8));
  w.U16(static_cast<uint16_t>(channels * bitsPerSample / 8)).U16(static_cast<uint16_t>(bitsPerSample));
  return Chunk("fmt ", w.Str());
}

WavBuilder& WavBuilder::Data(std::string_view pcm, int64_t declaredSize) {
  plat::ByteWriter w;
  w.Bytes("data").U32(static_cast<uint32_t>(declaredSize >= 0 ? declaredSize : static_cast<int64_t>(pcm.size())));
  w.Bytes(pcm);
  chunks_ += w.Str();
  return *this;
}

WavBuilder& WavBuilder::Chunk(std::string_view id, std::string_view bytes) {
  plat::ByteWriter w;
  w.Bytes(id.substr(0, 4)).U32(static_cast<uint32_t>(bytes.size())).Bytes(bytes);
  chunks_ += w.Str();
  return *this;
}

std::string WavBuilder::Build() const {
  plat::ByteWriter w;
  w.Bytes("RIFF").U32(static_cast<uint32_t>(chunks_.size() + 4)).Bytes("WAVE").Bytes(chunks_);
  return w.Take();
}

std::string WavBuilder::Tone(int samples, int16_t value) {
  plat::ByteWriter pcm;
  for (int i = 0; i < samples; ++i) pcm.I16(value);
  return WavBuilder().Format(1, 22050, 16).Data(pcm.Str()).Build();
}

}  // namespace testkit
