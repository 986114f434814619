#pragma once

#include "QZMultiMedia/_QuorvAudio/Common/AudioIO.h"

namespace QZMultiMedia {

// The input side of the audio stream base.
class BaseInput : public AudioIO
{
public:
    BaseInput();
    ~BaseInput() override;

    void printInfo() override;
    const char* name() const override;
    virtual short formatCode();
};

} // namespace QZMultiMedia
