// handlevel EDITS.json OUTDIR: draws a hand-made pair (A.png, B.png, and pair.png to look at) from a photo
// and a list of whole-object edits. A content maker's drawing aid for photos where the level maker's own
// finder and picks find too little; the pair is then taken in with `levelmaker detect --clean` and kept
// in the plan as `handMade`. The photo path in an edit list is relative to the list.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <opencv2/opencv.hpp>
#include <set>
using json = nlohmann::json;

// A stays as it is once draw has set it: masks and copied objects are taken from it. B collects
// the edits, each on top of those before.
static cv::Mat A, B;  // level-size pictures

// The four numbers are two opposite corners, the right and bottom edge exclusive: [10, 20, 50, 60]
// is 40 by 40 px. The result is clipped to the picture and is empty when the box lies wholly
// outside.
cv::Rect boxOf(const json& b) {
    return cv::Rect(cv::Point(b[0].get<int>(), b[1].get<int>()),
                    cv::Point(b[2].get<int>(), b[3].get<int>())) &
           cv::Rect(0, 0, A.cols, A.rows);
}

// Floods the outside from a corner; what is still 0 afterwards cannot be reached from outside and
// is a hole. The extra border of one pixel links all the outside together, so an object touching
// the picture's corner or cutting it in two does not stop the flood.
void fillHoles(cv::Mat& m) {
    cv::Mat f = m.clone();
    cv::copyMakeBorder(f, f, 1, 1, 1, 1, cv::BORDER_CONSTANT, 0);
    cv::floodFill(f, cv::Point(0, 0), 255);
    f = f(cv::Rect(1, 1, m.cols, m.rows));
    m |= ~f;
}

// Full-size mask of the object in the box.
cv::Mat maskOf(const json& op) {
    cv::Rect box = boxOf(op["box"]);
    // Lines and ellipses are returned as drawn; the other ways go on through the clean-up, hole
    // filling and growing below.
    std::string how = op.value("mask", "grabcut");
    cv::Mat full = cv::Mat::zeros(A.size(), CV_8U);
    // The points alone shape the line; the box plays no part in this mask.
    if (how == "line") {
        std::vector<cv::Point> pts;
        for (auto& p : op["pts"]) pts.emplace_back(p[0].get<int>(), p[1].get<int>());
        cv::polylines(full, pts, false, 255, op.value("w", 8));
        return full;
    }
    if (how == "ellipse") {
        cv::ellipse(full,
                    cv::RotatedRect(cv::Point2f(box.x + box.width / 2.f, box.y + box.height / 2.f),
                                    cv::Size2f(box.width, box.height), 0),
                    255, -1);
        return full;
    }
    if (how == "grabcut") {
        // The margin gives grabCut background to learn from: a 90x60 box gets 30 px on each side,
        // a small one at least 12.
        int pad = std::max(12, std::max(box.width, box.height) / 3);
        cv::Rect roi =
            (box + cv::Size(2 * pad, 2 * pad) - cv::Point(pad, pad)) & cv::Rect(0, 0, A.cols, A.rows);
        // The margin is certain background, while the box is only probable object, so grabCut may
        // still turn parts of it into background.
        cv::Mat m(roi.size(), CV_8U, cv::Scalar(cv::GC_BGD));
        m(box - roi.tl()).setTo(cv::GC_PR_FGD);
        if (op.contains("fg")) {  // definite object rectangles
            for (auto& r : op["fg"]) m(boxOf(r) - roi.tl()).setTo(cv::GC_FGD);
        }
        if (op.contains("bg")) {
            // Set after the object rectangles, so background wins for the cut where the two
            // overlap.
            for (auto& r : op["bg"]) m((boxOf(r) & roi) - roi.tl()).setTo(cv::GC_BGD);
        }
        cv::Mat bgm, fgm;
        // grabCut's clustering draws from OpenCV's global generator. Seeding it here gives the
        // same mask on each run, whatever ran before.
        cv::theRNG() = cv::RNG(7);
        cv::grabCut(A(roi), m, cv::Rect(), bgm, fgm, 6, cv::GC_INIT_WITH_MASK);
        cv::Mat fg = (m == cv::GC_FGD) | (m == cv::GC_PR_FGD);
        fg.copyTo(full(roi));
    } else {
        // threshold on distance from the box rim's colour (Lab)
        double t = op.value("t", 20.0);
        cv::Mat lab;
        cv::cvtColor(A, lab, cv::COLOR_BGR2Lab);
        // As floats, so that differences can be negative. The 8-bit conversion stretches lightness
        // to 0..255, so a t of 20 means about 7.8 units of L*.
        lab.convertTo(lab, CV_32F);
        cv::Mat rim = cv::Mat::zeros(A.size(), CV_8U);
        // The mean colour of a 3 px frame along the box stands for the background, so the box
        // should be drawn with background, not the object, along its edges.
        cv::rectangle(rim, box, 255, 3);
        cv::Scalar ref = cv::mean(lab, rim);
        for (int y = box.y; y < box.br().y; ++y)
            for (int x = box.x; x < box.br().x; ++x) {
                cv::Vec3f p = lab.at<cv::Vec3f>(y, x);
                double d;
                // Only lightness counts for "dark" and "light": with a rim lightness of 180 and t
                // = 20, "dark" takes pixels below 160. Any other name falls through to the full
                // colour distance.
                if (how == "dark")
                    d = ref[0] - p[0];
                else if (how == "light")
                    d = p[0] - ref[0];
                else
                    d = std::sqrt(std::pow(p[0] - ref[0], 2) + std::pow(p[1] - ref[1], 2) +
                                  std::pow(p[2] - ref[2], 2));
                if (d > t) full.at<uchar>(y, x) = 255;
            }
    }
    // keep the largest piece plus big ones, close, fill holes
    cv::morphologyEx(full, full, cv::MORPH_OPEN, cv::getStructuringElement(cv::MORPH_ELLIPSE, {3, 3}));
    // Closing comes after opening, so that lone specks are gone before gaps are bridged and cannot
    // be joined to the object.
    cv::morphologyEx(full, full, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_ELLIPSE, {7, 7}));
    cv::Mat lab, st, ce;
    int n = cv::connectedComponentsWithStats(full, lab, st, ce);
    int best = 0;
    // Label 0 is the background, so the search starts at 1; column 4 of the statistics is the
    // area. With no piece at all best stays 0 and the mask comes out empty, which apply reports.
    for (int i = 1; i < n; ++i)
        if (!best || st.at<int>(i, 4) > st.at<int>(best, 4)) best = i;
    cv::Mat out = cv::Mat::zeros(A.size(), CV_8U);
    // With a largest piece of 1000 px, others need more than 200 px to stay, so an object split by
    // something in front keeps its parts.
    for (int i = 1; i < n; ++i)
        if (i == best || st.at<int>(i, 4) > st.at<int>(best, 4) / 5) out |= (lab == i);
    fillHoles(out);
    // Takes in the blended pixels along the object's edge; the default of 2 dilates with a 5x5
    // ellipse.
    int grow = op.value("grow", 2);
    if (grow > 0)
        cv::dilate(out, out, cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * grow + 1, 2 * grow + 1}));
    // A background rectangle stays background even where the object surrounds it (hole filling and the
    // grow would paint it over); an object rectangle over it wins.
    if (op.contains("bg")) {
        // The mask as it was before the background is cleared: object rectangles get back what it
        // held there, not a solid block.
        cv::Mat keep = out.clone();
        for (auto& r : op["bg"]) out(boxOf(r) & cv::Rect(0, 0, out.cols, out.rows)).setTo(0);
        if (op.contains("fg")) {
            for (auto& r : op["fg"]) {
                const cv::Rect fr = boxOf(r) & cv::Rect(0, 0, out.cols, out.rows);
                keep(fr).copyTo(out(fr));
            }
        }
    }
    return out;
}

// Paste src over dst where alpha (0..1 float) says.
void blend(cv::Mat& dst, const cv::Mat& src, const cv::Mat& alpha) {
    for (int y = 0; y < dst.rows; ++y)
        for (int x = 0; x < dst.cols; ++x) {
            float a = alpha.at<float>(y, x);
            // Pixels outside the mask are left untouched. Elsewhere the two are mixed: alpha 0.25
            // with 200 below and 100 above gives 175.
            if (a <= 0.f) continue;
            cv::Vec3b& d = dst.at<cv::Vec3b>(y, x);
            const cv::Vec3b& s = src.at<cv::Vec3b>(y, x);
            for (int c = 0; c < 3; ++c) d[c] = cv::saturate_cast<uchar>(d[c] * (1 - a) + s[c] * a);
        }
}

cv::Mat feather(const cv::Mat& m, double sigma) {
    cv::Mat f;
    m.convertTo(f, CV_32F, 1.0 / 255);
    // The blur spreads to both sides of the edge, so alpha is about one half on a straight edge
    // and reaches a little beyond the mask. A sigma of 0 keeps the edge hard.
    if (sigma > 0) cv::GaussianBlur(f, f, cv::Size(), sigma);
    return f;
}

cv::Mat shifted(const cv::Mat& img, int dx, int dy) {  // out(x,y) = img(x+dx, y+dy)
    // warpAffine takes the matrix from source to target and inverts it itself, hence the minus
    // signs: with dx = 100, column 300 shows column 400. Places beyond the picture are filled by
    // reflection.
    cv::Mat M = (cv::Mat_<double>(2, 3) << 1, 0, -dx, 0, 1, -dy);
    cv::Mat out;
    cv::warpAffine(img, out, M, img.size(), cv::INTER_LINEAR, cv::BORDER_REFLECT);
    return out;
}

// Covers the masked object in B with the part of A that lies at the offset "from". The offset is
// read first, so an op needs it even when it asks for inpainting.
void fillFrom(const cv::Mat& mask, const json& op) {
    int dx = op["from"][0], dy = op["from"][1];
    cv::Mat hole;
    int g = op.value("fillgrow", 6);
    // Grown past the mask so that the soft edge of the fill falls on background; otherwise a faint
    // rim of the object would remain.
    cv::dilate(mask, hole, cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * g + 1, 2 * g + 1}));
    cv::Mat src = shifted(A, dx, dy);
    // Rows from hy down come from the second offset, so that what lies above and below a horizon
    // can each be continued from a matching place.
    if (op.contains("horizon")) {
        int hy = op["horizon"].get<int>();
        cv::Mat src2 = shifted(A, op["from2"][0].get<int>(), op["from2"][1].get<int>());
        src2(cv::Rect(0, hy, A.cols, A.rows - hy)).copyTo(src(cv::Rect(0, hy, A.cols, A.rows - hy)));
    }
    // The same for the columns from vx on. It also reads "from2" and runs later, so it overrides
    // the horizon there if both are given.
    if (op.contains("vsplit")) {
        int vx = op["vsplit"].get<int>();
        cv::Mat src2 = shifted(A, op["from2"][0].get<int>(), op["from2"][1].get<int>());
        src2(cv::Rect(vx, 0, A.cols - vx, A.rows)).copyTo(src(cv::Rect(vx, 0, A.cols - vx, A.rows)));
    }
    // Replaces the shifted picture altogether. It works on B, so it carries on earlier edits
    // around the hole.
    if (op.value("inpaint", false)) cv::inpaint(B, hole, src, op.value("radius", 9.0), cv::INPAINT_TELEA);
    if (op.value("poisson", false)) {
        cv::Rect r = cv::boundingRect(hole);
        cv::Point c(r.x + r.width / 2, r.y + r.height / 2);
        cv::Mat out;
        cv::seamlessClone(src, B, hole, c, out, cv::NORMAL_CLONE);
        // seamlessClone places src's masked region centred at c: src and dst aligned since same size and same
        // rect
        out.copyTo(B, hole);
    } else {
        blend(B, src, feather(hole, op.value("soft", 3.0)));
    }
}

static int draw(const std::string& editsPath, const std::string& outdir);
static void apply(json op, const std::string& o, int k, cv::Mat& dbg);

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: handlevel EDITS.json OUTDIR\n";
        return 2;
    }
    try {
        return draw(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
}

static int draw(const std::string& editsPath, const std::string& outdir) {
    std::ifstream in(editsPath);
    if (!in) throw std::runtime_error("cannot be read");
    json edits = json::parse(in);
    // An absolute photo path replaces the folder when joined, so it works as well.
    const std::string photoPath =
        (std::filesystem::path(editsPath).parent_path() / edits.at("photo").get<std::string>()).string();
    cv::Mat photo = cv::imread(photoPath, cv::IMREAD_COLOR);
    if (photo.empty()) throw std::runtime_error("photo " + photoPath + " cannot be read");
    // X, Y and side; the side serves as both width and height, which keeps the level square.
    auto c = edits["crop"];
    const cv::Rect crop(c[0].get<int>(), c[1].get<int>(), c[2].get<int>(), c[2].get<int>());
    if (crop.empty() || (crop & cv::Rect(0, 0, photo.cols, photo.rows)) != crop)
        throw std::runtime_error("crop does not lie inside the " + std::to_string(photo.cols) + "x" +
                                 std::to_string(photo.rows) + " photo");
    cv::Mat sq = photo(crop);
    int size = edits.value("size", 1024);
    // Cubic is smooth when enlarging; area averaging avoids moiré when shrinking.
    cv::resize(sq, A, cv::Size(size, size), 0, 0, sq.cols < size ? cv::INTER_CUBIC : cv::INTER_AREA);
    // Deep copies: a plain assignment would share the pixels, and each edit would change A too.
    B = A.clone();
    cv::Mat dbg = A.clone();
    int k = 0;
    for (auto& op : edits["ops"]) {
        ++k;
        const std::string o = op.value("op", "");
        try {
            apply(op, o, k, dbg);
        } catch (const std::exception& e) {
            throw std::runtime_error("op " + std::to_string(k) + " (" + o + "): " + e.what());
        }
    }
    cv::Mat pair;
    cv::hconcat(dbg, B, pair);
    // The marked-up A beside B, made smaller for viewing: two 1024 px pictures become 1270x635.
    cv::resize(pair, pair, {}, 0.62, 0.62, cv::INTER_AREA);
    // A folder that is missing or not writable must not read as success.
    for (const auto& [name, picture] :
         {std::pair{"A.png", &A}, std::pair{"B.png", &B}, std::pair{"pair.png", &pair}}) {
        const std::string path = outdir + "/" + name;
        if (!cv::imwrite(path, *picture)) throw std::runtime_error(path + " cannot be written");
    }
    return 0;
}

static void apply(json op, const std::string& o, int k, cv::Mat& dbg) {
    static const std::set<std::string> kinds = {"remove", "copy",    "mirror",  "flipcopy",
                                                "tint",   "restore", "recolour"};
    // Refused up front, as an unknown name would otherwise match no branch below and pass silently
    // with no change drawn.
    if (!kinds.count(o))
        throw std::runtime_error("unknown op (remove, copy, flipcopy, mirror, recolour, tint, restore)");
    const cv::Rect box = boxOf(op.at("box"));
    if (box.empty() || (box & cv::Rect(0, 0, A.cols, A.rows)) != box)
        throw std::runtime_error("box does not lie inside the " + std::to_string(A.cols) + " px picture");
    cv::Mat m = maskOf(op);
    if (cv::countNonZero(m) == 0)
        throw std::runtime_error("nothing found in the box (try mask \"dark\", \"light\" or \"ellipse\")");
    // The object's own bounds, often smaller than the box; copies are cut out and placed by these.
    cv::Rect r = cv::boundingRect(m);
    std::cerr << k << " " << o << " mask " << r << " px " << cv::countNonZero(m) << "\n";
    cv::Mat col(A.size(), CV_8UC3, cv::Scalar(0, 0, 255));
    cv::Mat a = feather(m, 0) * 0.45;
    blend(dbg, col, a);
    cv::rectangle(dbg, boxOf(op["box"]), {0, 255, 255}, 1);
    cv::putText(dbg, std::to_string(k), boxOf(op["box"]).tl() + cv::Point(2, 14), 0, 0.5, {0, 255, 255}, 1);
    double sig = op.value("edge", 1.2);
    if (o == "remove") {
        fillFrom(m, op);
    } else if (o == "copy" || o == "mirror" || o == "flipcopy") {
        // "mirror" removes the object and puts it back flipped, while "flipcopy" leaves the
        // original and adds a flipped twin.
        bool flip = (o != "copy");
        if (o == "mirror") fillFrom(m, op);
        // Cut from A, so the fill that "mirror" has just made in B does not touch it.
        cv::Mat obj = A(r).clone(), om = m(r).clone();
        if (flip) {
            cv::flip(obj, obj, 1);
            cv::flip(om, om, 1);
        }
        if (op.contains("scale")) {
            double sc = op["scale"].get<double>();
            cv::resize(obj, obj, {}, sc, sc, cv::INTER_AREA);
            cv::resize(om, om, {}, sc, sc, cv::INTER_LINEAR);
            // Linear scaling leaves grey values along the edge; this makes the mask 0 or 255
            // again.
            om = om > 127;
            r = cv::Rect(r.x, r.y, obj.cols, obj.rows);
        }
        cv::Point at = r.tl();
        // "to" names the centre of the pasted object: 40x60 px at [200, 300] starts at (180, 270).
        // Without it the object keeps its top left corner.
        if (op.contains("to"))
            at = cv::Point(op["to"][0].get<int>() - r.width / 2, op["to"][1].get<int>() - r.height / 2);
        // The part that lies inside the picture. With at.x = -10 the first ten columns of object
        // and mask are skipped through dr.tl() - at.
        cv::Rect dr = cv::Rect(at, r.size()) & cv::Rect(0, 0, A.cols, A.rows);
        // Starts from B, so that where the feathered edge reaches past the object's rectangle it
        // mixes in B's own pixels and no dark seam.
        cv::Mat src = B.clone();
        obj(cv::Rect(dr.tl() - at, dr.size())).copyTo(src(dr));
        cv::Mat mm = cv::Mat::zeros(A.size(), CV_8U);
        om(cv::Rect(dr.tl() - at, dr.size())).copyTo(mm(dr));
        cv::Mat al = feather(mm, sig);
        if (op.contains("dim")) src.convertTo(src, -1, op["dim"].get<double>(), 0);
        blend(B, src, al);
    } else if (o == "tint") {
        cv::Mat hsv;
        cv::cvtColor(A, hsv, cv::COLOR_BGR2HSV_FULL);
        // The FULL conversion spreads 360 degrees over 256 steps: 120 degrees becomes 85. Hue and
        // saturation are set outright and brightness is only scaled, so the object keeps its
        // shading.
        int h = op["hue"].get<int>() * 256 / 360, sat = op.value("sat", 160);
        double vm = op.value("v", 1.0);
        for (int y = 0; y < hsv.rows; ++y)
            for (int x = 0; x < hsv.cols; ++x)
                if (m.at<uchar>(y, x)) {
                    auto& p = hsv.at<cv::Vec3b>(y, x);
                    p[0] = h;
                    p[1] = sat;
                    p[2] = cv::saturate_cast<uchar>(p[2] * vm);
                }
        cv::Mat rc;
        cv::cvtColor(hsv, rc, cv::COLOR_HSV2BGR_FULL);
        blend(B, rc, feather(m, sig));
    } else if (o == "restore") {
        // Brings back A's pixels, which undoes earlier edits inside the mask.
        blend(B, A, feather(m, sig));
    } else if (o == "recolour") {
        cv::Mat hsv;
        cv::cvtColor(A, hsv, cv::COLOR_BGR2HSV_FULL);
        int h = op["hue"].get<int>() * 256 / 360;
        // Turns the hue rather than setting it, so differing colours stay different. The mask of
        // 255 wraps both ways: 200 + 85 gives 29, and 30 - 64 gives 222.
        for (int y = 0; y < hsv.rows; ++y)
            for (int x = 0; x < hsv.cols; ++x)
                if (m.at<uchar>(y, x)) hsv.at<cv::Vec3b>(y, x)[0] = (hsv.at<cv::Vec3b>(y, x)[0] + h) & 255;
        cv::Mat rc;
        cv::cvtColor(hsv, rc, cv::COLOR_HSV2BGR_FULL);
        blend(B, rc, feather(m, sig));
    }
}
