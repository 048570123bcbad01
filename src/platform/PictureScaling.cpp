#include "platform/PictureScaling.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace zarnik {

namespace {

// Area averaging: every target pixel is the mean of the source area it covers, partly covered
// source pixels counted by the part covered. In one direction a source of n pixels becomes m <= n:
// measured in units of 1/(n*m) of the length, source pixel i spans [i*m, (i+1)*m) and target pixel
// j spans [j*n, (j+1)*n), so a source pixel falls into at most two target pixels and the overlaps
// of one target pixel add up to n. Walking the source in order, the target pixel being filled is
// always the one the source pixel starts in.
struct Split
{
    std::uint32_t weight = 0; // its overlap with the target pixel it starts in; the rest, m - weight,
                              // goes to the next one
    bool ends = false;        // it reaches the end of the target pixel it starts in
};

std::vector<Split> splits(int n, int m)
{
    std::vector<Split> result(std::size_t(n), Split{});
    for (int i = 0; i < n; ++i) {
        const std::int64_t start = std::int64_t(i) * m;
        const std::int64_t boundary = (start / n + 1) * n; // the end of the target pixel it starts in
        result[std::size_t(i)] = {std::uint32_t(std::min<std::int64_t>(start + m, boundary) - start),
                                  start + m >= boundary};
    }
    return result;
}

QImage averagedFromPalette(const QImage &picture, const QSize &target)
{
    const int sourceWidth = picture.width();
    const int sourceHeight = picture.height();
    const int width = target.width();
    const int height = target.height();
    // A colour as three 21-bit lanes of one number: a weighted sum along a row stays below
    // 255 * sourceWidth < 2^21 in each lane, so one multiplication weighs all three channels.
    const QList<QRgb> palette = picture.colorTable();
    std::array<std::uint64_t, 256> colours{};
    for (qsizetype i = 0; i < palette.size() && i < 256; ++i)
        colours[std::size_t(i)] = std::uint64_t(qRed(palette[i])) | std::uint64_t(qGreen(palette[i])) << 21 |
                                  std::uint64_t(qBlue(palette[i])) << 42;
    constexpr std::uint64_t kLane = (std::uint64_t(1) << 21) - 1;

    const std::vector<Split> columns = splits(sourceWidth, width);
    const std::vector<Split> rows = splits(sourceHeight, height);
    const auto rowWeight = std::uint32_t(width);
    const auto columnWeight = std::uint32_t(height);

    // One source row narrowed to the target width (sums weighted up to sourceWidth), and the two
    // target rows it can fall into (sums weighted up to sourceWidth * sourceHeight).
    std::vector<std::uint32_t> narrowed(std::size_t(width) * 3);
    std::vector<std::uint32_t> current(narrowed.size());
    std::vector<std::uint32_t> next(narrowed.size());
    // Dividing by the whole weight, sourceWidth * sourceHeight, as a multiplication by 2^32 / whole.
    const std::uint64_t whole = std::uint64_t(sourceWidth) * std::uint64_t(sourceHeight);
    const std::uint64_t perWhole = ((std::uint64_t(1) << 32) + whole - 1) / whole;
    const auto mean = [perWhole](std::uint32_t sum) {
        return int((sum * perWhole + (std::uint64_t(1) << 31)) >> 32);
    };

    QImage result(target, QImage::Format_RGB32);
    int targetRow = 0;
    for (int y = 0; y < sourceHeight; ++y) {
        // The target pixel being filled is summed in registers and stored when a source pixel
        // reaches its end; that pixel's remainder starts the next one.
        const uchar *line = picture.constScanLine(y);
        std::uint32_t *into = narrowed.data();
        std::uint64_t sum = 0;
        for (int x = 0; x < sourceWidth; ++x) {
            const std::uint64_t colour = colours[line[x]];
            const Split split = columns[std::size_t(x)];
            sum += split.weight * colour;
            if (split.ends) {
                into[0] = std::uint32_t(sum & kLane);
                into[1] = std::uint32_t(sum >> 21 & kLane);
                into[2] = std::uint32_t(sum >> 42 & kLane);
                into += 3;
                sum = (rowWeight - split.weight) * colour;
            }
        }
        const Split split = rows[std::size_t(y)];
        const std::uint32_t rest = columnWeight - split.weight;
        for (std::size_t i = 0; i < current.size(); ++i)
            current[i] += split.weight * narrowed[i];
        if (rest != 0) {
            for (std::size_t i = 0; i < next.size(); ++i)
                next[i] += rest * narrowed[i];
        }
        if (split.ends) { // the target row is complete
            auto *out = reinterpret_cast<QRgb *>(result.scanLine(targetRow));
            for (int x = 0; x < width; ++x) {
                const std::uint32_t *sum = current.data() + std::size_t(x) * 3;
                out[x] = qRgb(mean(sum[0]), mean(sum[1]), mean(sum[2]));
            }
            ++targetRow;
            current.swap(next);
            std::fill(next.begin(), next.end(), 0);
        }
    }
    return result;
}

} // namespace

bool ScalesFromPalette(const QImage &picture, const QSize &area)
{
    const QSize target = picture.size().scaled(area, Qt::KeepAspectRatio);
    // The sums of a target pixel reach 255 * width along a row and 255 * width * height in all; they
    // are kept in 21 and 32 bits.
    const double widthSum = 255.0 * picture.width();
    const bool sumsFit = widthSum < double(1 << 21) && widthSum * picture.height() <= double(UINT32_MAX);
    return picture.format() == QImage::Format_Indexed8 && !picture.hasAlphaChannel() && sumsFit &&
           !target.isEmpty() && target.width() <= picture.width() && target.height() <= picture.height();
}

QImage ScaledToFit(const QImage &picture, const QSize &area)
{
    if (picture.isNull())
        return {};
    if (!ScalesFromPalette(picture, area))
        return picture.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QSize target = picture.size().scaled(area, Qt::KeepAspectRatio);
    if (target == picture.size())
        return picture.convertToFormat(QImage::Format_RGB32);
    return averagedFromPalette(picture, target);
}

QImage FitPicture::scaledToFit(const QSize &area)
{
    if (m_picture.isNull() || ScalesFromPalette(m_picture, area))
        return ScaledToFit(m_picture, area);
    if (m_wide.isNull()) {
        const bool wide = m_picture.format() == QImage::Format_RGB32 ||
                          m_picture.format() == QImage::Format_ARGB32_Premultiplied;
        m_wide =
            wide ? m_picture
                 : m_picture.convertToFormat(m_picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                         : QImage::Format_RGB32);
    }
    return ScaledToFit(m_wide, area);
}

} // namespace zarnik
