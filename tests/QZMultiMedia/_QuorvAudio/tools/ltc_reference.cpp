// libltc as the reference for our timecode decoder, for the tests only.
//
//   ltc_reference encode <rate> <fps> <hh:mm:ss:ff> <frames> <out.f32> [gap]
//       writes that many LTC frames as mono 32-bit floats (about -3 dBFS),
//       each with its own user bits; with a gap, silence of a varying
//       length follows every gap-th frame
//   ltc_reference decode <rate> <fps> <in.f32>
//       prints every frame libltc finds:
//       "hh:mm:ss:ff <first sample> <last sample> <user bits, 8 hex digits>"
//
// A fps of 29.97 encodes drop-frame timecode.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ltc.h>
#include <vector>

namespace {

LTC_TV_STANDARD standardOf(double fps)
{
    if (fps == 25.0)
        return LTC_TV_625_50;
    if (fps == 24.0)
        return LTC_TV_FILM_24;
    return LTC_TV_525_60;
}

int encode(double rate, double fps, const char* start, int frames, const char* out, int gap)
{
    SMPTETimecode time;
    std::memset(&time, 0, sizeof time);
    std::strcpy(time.timezone, "+0000");
    int h = 0, m = 0, s = 0, f = 0;
    if (std::sscanf(start, "%d:%d:%d:%d", &h, &m, &s, &f) != 4)
        return 2;
    time.hours = static_cast<unsigned char>(h);
    time.mins = static_cast<unsigned char>(m);
    time.secs = static_cast<unsigned char>(s);
    time.frame = static_cast<unsigned char>(f);

    LTCEncoder* encoder = ltc_encoder_create(rate, fps, standardOf(fps), 0);
    ltc_encoder_set_timecode(encoder, &time);
    std::FILE* file = std::fopen(out, "wb");
    if (!file)
        return 1;
    for (int i = 0; i < frames; ++i) {
        ltc_encoder_set_user_bits(encoder, 0x12345678u + 0x01020304u * unsigned(i));
        ltc_encoder_encode_frame(encoder);
        ltcsnd_sample_t* samples = nullptr;
        const int count = ltc_encoder_get_bufferptr(encoder, &samples, 1);
        std::vector<float> floats(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k)
            floats[static_cast<size_t>(k)] = (float(samples[k]) - 128.0f) / 127.0f;
        if (gap > 0 && i % gap == gap - 1)
            floats.resize(floats.size() + size_t(rate) / 20 + size_t(i) * 13, 0.0f);
        std::fwrite(floats.data(), sizeof(float), floats.size(), file);
        ltc_encoder_inc_timecode(encoder);
    }
    std::fclose(file);
    ltc_encoder_free(encoder);
    return 0;
}

int decode(double rate, double fps, const char* in)
{
    std::FILE* file = std::fopen(in, "rb");
    if (!file)
        return 1;
    LTCDecoder* decoder = ltc_decoder_create(int(rate / fps), 32);
    std::vector<float> block(4096);
    ltc_off_t position = 0;
    for (;;) {
        const size_t got = std::fread(block.data(), sizeof(float), block.size(), file);
        if (got == 0)
            break;
        ltc_decoder_write_float(decoder, block.data(), got, position);
        position += ltc_off_t(got);
        LTCFrameExt frame;
        while (ltc_decoder_read(decoder, &frame)) {
            SMPTETimecode time;
            ltc_frame_to_time(&time, &frame.ltc, 0);
            std::printf("%02d:%02d:%02d:%02d %lld %lld %08lx\n", time.hours, time.mins, time.secs, time.frame,
                        static_cast<long long>(frame.off_start), static_cast<long long>(frame.off_end),
                        ltc_frame_get_user_bits(&frame.ltc));
        }
    }
    std::fclose(file);
    ltc_decoder_free(decoder);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if ((argc == 7 || argc == 8) && std::strcmp(argv[1], "encode") == 0)
        return encode(std::atof(argv[2]), std::atof(argv[3]), argv[4], std::atoi(argv[5]), argv[6],
                      argc == 8 ? std::atoi(argv[7]) : 0);
    if (argc == 5 && std::strcmp(argv[1], "decode") == 0)
        return decode(std::atof(argv[2]), std::atof(argv[3]), argv[4]);
    std::fprintf(stderr, "usage: ltc_reference encode|decode ...\n");
    return 2;
}
