/*
 * Turns the right answers into a percentage, a grade and a layered results picture. ShowResults
 * draws the bar and the digits twice, first 3 pixels right and down, then in the score's colour on
 * top. The work and mask surfaces are reused from step to step, so the order of reads and fills
 * matters.
 */
#include "play/Results.h"

#include <cmath>
#include <string>

#include "audio/Sound.h"
#include "core/Program.h"
#include "play/Framework.h"
#include "ui/EventQueue.h"

namespace tessaly {

int ScorePercent(const Program& p) {
    const int questions = p.PlayState.LastIndex + 1;
    if (questions <= 0) return 0;
    // In the default rounding mode a half goes to the even neighbour: 1 of 8 is 12.5 and gives 12.
    return static_cast<int>(std::nearbyint(CountCorrect(p) * 100.0 / questions));
}

int GradeOf(int score) { return score < 60 ? 0 : score / 10 - 5; }

void ShowResults(Program& p) {
    const int score = ScorePercent(p);
    int grade = 0;
    int r = 255, g = 0, b = 0;
    if (score >= 60) {
        PlaySound(p, 10);
        grade = GradeOf(score);
        r = 20, g = 20, b = 255;
    } else {
        PlaySound(p, 9);
    }
    // Integer division gives background 1 for grades 1 to 4 and 2 for grade 5.
    const int background = grade == 0 ? 0 : grade / 5 + 1;
    CGDISurface& picture = p.Surfaces[20];
    CGDISurface& work = p.Surfaces[21];
    CGDISurface& mask = p.Surfaces[22];
    picture.Read(p.PicturePath + "over" + std::to_string(background) + ".bmp");

    mask.Read(p.PicturePath + "bar.bmp");
    work.Create(mask.Width(), mask.Height());
    picture.EffectBltClipAlpha(work, 487, 195, 0, 0, mask.Height(), mask.Width(), mask, 32);
    work.FillColor(r, g, b);
    picture.EffectBltClipAlpha(work, 484, 192, 0, 0, mask.Height(), mask.Width(), mask, 32);

    mask.Read(p.PicturePath + "grade.bmp");
    work.Create(mask.Width(), mask.Height());
    const std::string digits = std::to_string(score);
    const int length = static_cast<int>(digits.size());
    // Centres up to three digits in 150 pixels: two start at x0 + 75, three at x0 + 50.
    auto drawDigits = [&](int x0, int y0) {
        for (int i = 1; i <= length; ++i) {
            DrawStripFrame(p, 17, 18, 19, digits[i - 1] - '0', x0 + 50 * i + (150 - 50 * length) / 2, y0 + 4 * i, 10);
        }
    };
    drawDigits(413, 135);
    work.FillColor(r, g, b);
    drawDigits(410, 132);

    work.Read(p.PicturePath + "appr" + std::to_string(grade) + ".bmp");
    p.StampZoom = 500;
    p.TraceLine("score", std::to_string(score));
}

}  // namespace tessaly
