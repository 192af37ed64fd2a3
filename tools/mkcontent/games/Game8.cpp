// Game 8, the arithmetic game's other rules: pick the number missing from the sum.
#include "mkcontent/games/ArithmeticBoard.h"

namespace tessaly::mkcontent {

std::string BuildGame8(GamePackContext& g) {
    arithmetic::ArithmeticPack layout;
    if (g.Zh()) {
        layout.Rule = {"黑板上的每道算式都缺了一个数，用“?”表示。", "在右边的四个数里点出“?”处应填的数。",
                     "每道题的时间很短，要在时间用完之前作答。"};
    } else {
        layout.Rule = {"One number of each sum is missing, and a ? stands in its place.",
                     "Click the missing number among the four on the right.",
                     "Each sum has only a short time, so answer quickly."};
    }
    layout.Diagram = {{"? \xEF\xBC\x8D 1 = 2", "7 \xEF\xBC\x8B ? = 12", "4 \xC3\x97 ? = 8"}, {4, 6, 5, 8}, 2};
    return arithmetic::BuildArithmeticPack(g, layout);
}

}  // namespace tessaly::mkcontent
