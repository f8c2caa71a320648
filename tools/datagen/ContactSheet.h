// One picture with everything the generator made: the screen pictures, the screens
// with their controls and sample text in place, every button with its three bands,
// every brick and both fonts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/datagen/Art.h"
#include "tools/datagen/ButtonArt.h"
#include "tools/datagen/Catalogue.h"
#include "tools/datagen/ScreenArt.h"

namespace vantrel {

namespace contactsheet {

struct ItemArt {
    const catalogue::Entry* item = nullptr;
    std::unique_ptr<art::Canvas> strip;  // 20 x 20n, front up
};

struct Inputs {
    const std::vector<screenart::Picture>* pictures = nullptr;
    const std::vector<buttonart::ButtonPicture>* buttons = nullptr;
    const buttonart::ButtonPicture* resume = nullptr;
    const std::vector<ItemArt>* items = nullptr;
    const art::Canvas* emptyBrick = nullptr;
    const art::Canvas* largeFont = nullptr;
    const art::Canvas* smallFont = nullptr;
};

std::unique_ptr<art::Canvas> makeSheet(const Inputs& in);

}  // namespace contactsheet

}  // namespace vantrel
