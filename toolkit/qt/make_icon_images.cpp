// Build tool: writes the icon's PNG images as the pixels of toolkit/qt/icon_images.h.
//
//   make_icon_images OUTPUT.cpp IMAGE.png...
//
// Each image must be square; they are listed in the order given. Ends with 1, saying why, when an
// image cannot be read or is not square, or the output cannot be written.
#include <QImage>
#include <QString>
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icon_images OUTPUT.cpp IMAGE.png...\n");
        return 1;
    }
    std::string out = "// Made by make_icon_images from the icon's PNG images: not to be edited.\n"
                      "#include \"toolkit/qt/icon_images.h\"\n\nnamespace toolkit::qt {\nnamespace {\n";
    std::string list;
    for (int i = 2; i < argc; ++i) {
        QImage image(QString::fromLocal8Bit(argv[i]));
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "make_icon_images: %s: %s\n", argv[i], image.isNull() ? "cannot be read" : "not square");
            return 1;
        }
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const int size = image.width();
        const std::string name = "pixels_" + std::to_string(size);
        out += "const std::uint32_t " + name + "[] = {";
        for (int y = 0; y < size; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < size; ++x) {
                char word[24];
                std::snprintf(word, sizeof word, "%s0x%08x,", (x % 8) ? " " : "\n    ", row[x]);
                out += word;
            }
        }
        out += "\n};\n";
        list += "    {" + std::to_string(size) + ", " + name + "},\n";
    }
    out += "const IconImage images[] = {\n" + list + "};\n}  // namespace\n\n"
           "std::span<const IconImage> icon_images() { return images; }\n\n}  // namespace toolkit::qt\n";
    std::ofstream file(argv[1], std::ios::binary);
    file << out;
    file.close();
    if (!file) {
        std::fprintf(stderr, "make_icon_images: %s cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
