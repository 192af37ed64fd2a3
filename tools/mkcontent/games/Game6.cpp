// Game 6, the arithmetic game: pick the result of the sum.
#include "mkcontent/games/ArithmeticBoard.h"

namespace tessaly::mkcontent {

std::string BuildGame6(GamePackContext& g) {
    arithmetic::ArithmeticPack layout;
    if (g.Zh()) {
        layout.Rule = {"算式一道道往上移，中间最亮的是当前题目。", "在右边的四个数里点出它的结果。",
                     "每道题的时间很短，要在时间用完之前作答。"};
    } else {
        layout.Rule = {"The sums move up the board one by one; the bright one in the middle is yours.",
                     "Click its result among the four numbers on the right.",
                     "Each sum has only a short time, so answer quickly."};
    }
    // The middle sum is the one asked, as the rule text says: 7 + 5 = 12, which stands at index 1
    // of the choices. The escapes are UTF-8 for the full-width minus, the full-width plus and the
    // multiplication sign.
    layout.Diagram = {{"3 \xEF\xBC\x8D 1 = ?", "7 \xEF\xBC\x8B 5 = ?", "4 \xC3\x97 2 = ?"}, {10, 12, 14, 9}, 1};
    return arithmetic::BuildArithmeticPack(g, layout);
}

}  // namespace tessaly::mkcontent
