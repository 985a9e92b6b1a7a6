#include "ui/qe_widget.h"

#include <gtest/gtest.h>

#include "testsupport/ui_fakes.h"
#include "ui/qe_editor.h"
#include "ui/qe_label.h"

namespace {

struct WidgetProbe : Tqe_GrBasic {
  WidgetProbe(Tqe_GrBasic* parent, std::vector<std::string>* log, std::string name)
      : Tqe_GrBasic(parent), log_(log), name_(std::move(name)) {}
  ~WidgetProbe() override { log_->push_back(name_); }
  std::vector<std::string>* log_;
  std::string name_;
};

TEST(ZOrderList, OutOfRangeAccessIsHarmless) {
  Tqe_ZOrderList list;
  Tqe_GrBasic a, b, c;
  list.Add(&a);
  list.Add(&b);
  list.Add(&c);
  EXPECT_EQ(list.Get(-1), nullptr);
  EXPECT_EQ(list.Get(3), nullptr);
  list.BringToTop(3);
  list.BringToTop(-1);
  EXPECT_EQ(list.Get(2), &c);
  list.BringToTop(0);
  EXPECT_EQ(list.Get(2), &a);
  EXPECT_EQ(list.IndexOf(&b), 0);
  list.Remove(&b);
  list.Remove(&b);
  EXPECT_EQ(list.Count(), 2);
}

TEST(GrBasic, SettersContainsAndFocus) {
  Tqe_GrBasic w;
  w.SetLeft(-5);
  w.SetTop(-1);
  EXPECT_EQ(w.Left, 0);
  EXPECT_EQ(w.Top, 0);
  w.SetBounds(-5, -5, 10, 10);
  EXPECT_EQ(w.Left, -5);
  EXPECT_EQ(w.GetBounds(), (plat::Rect{-5, -5, 5, 5}));
  EXPECT_TRUE(w.Contains(nullptr));
  auto* child = new Tqe_GrBasic(&w);
  auto* grandchild = new Tqe_GrBasic(child);
  Tqe_GrBasic other;
  EXPECT_TRUE(w.Contains(grandchild));
  EXPECT_FALSE(w.Contains(&other));
  // Visibility reaches every descendant; clearing focus reaches the direct children only.
  w.SetVisible(true);
  EXPECT_TRUE(grandchild->Visible);
  child->Focused = grandchild->Focused = 1;
  w.SetFocused(false);
  EXPECT_EQ(child->Focused, 0);
  EXPECT_EQ(grandchild->Focused, 1);
  w.SetVisible(false);
  EXPECT_EQ(grandchild->Focused, 0);
}

TEST(GrBasic, FreeingFreesTheSubtreeDeepestFirstInReverseOrder) {
  std::vector<std::string> log;
  auto* root = new WidgetProbe(nullptr, &log, "root");
  auto* a = new WidgetProbe(root, &log, "a");
  new WidgetProbe(a, &log, "a1");
  new WidgetProbe(a, &log, "a2");
  auto* b = new WidgetProbe(root, &log, "b");
  EXPECT_EQ(root->ChildCount, 2);
  delete b;
  EXPECT_EQ(root->ChildCount, 1);
  EXPECT_EQ(root->Children.IndexOf(b), -1);
  delete root;
  // Each destructor logs on entry; the base part then frees the children from the last to the first.
  EXPECT_EQ(log, (std::vector<std::string>{"b", "root", "a", "a2", "a1"}));
}

TEST(GrBasic, StreamRecordWithoutHintEndsAfterTheFlag) {
  Tqe_GrBasic w;
  w.Id = 7;
  w.SetBounds(1, 2, 3, 4);
  w.Caption = "标题";
  w.Hint = "not written";
  plat::ByteWriter out;
  w.SaveToStream(out);
  EXPECT_EQ(out.Size(), 9u * 4 + 3 * 2 + 4 + 4 + 1);
  Tqe_GrBasic back;
  back.Hint = "kept";
  plat::ByteReader in(out.Str());
  back.LoadFromStream(in);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(back.Id, 7);
  EXPECT_EQ(back.Height, 4);
  EXPECT_EQ(back.Caption, "标题");
  EXPECT_EQ(back.Hint, "kept");
}

TEST(Form, ClientOriginBorderAndChildrenBounds) {
  testkit::UiTestEnv env(false);
  Tqe_Form form;
  form.SetBounds(300, 200, 194, 195);
  form.SetBorderWidth(8);
  EXPECT_EQ(form.GetClientOrigin(), (TPoint{308, 208}));
  form.TitleHeight = 10;
  EXPECT_EQ(form.GetClientRect(), (plat::Rect{308, 218, 486, 387}));
  form.SetBorderWidth(-1);
  EXPECT_EQ(form.BorderWidth, 0);
  auto* child = new Tqe_GrBasic();
  child->SetBounds(20, 107, 140, 32);
  form.AddChild(child);
  EXPECT_EQ(form.ChildrenBounds, (plat::Rect{20, 107, 160, 139}));
  EXPECT_EQ(child->Parent, &form);
  EXPECT_EQ(child->ScreenRect(), (plat::Rect{320, 317, 460, 349}));
}

TEST(Form, FrameSetsLookUpTheirPictures) {
  testkit::UiTestEnv env(false);
  int b1 = env.pictures.Add("brd001", 4, 4, 1);
  int b2 = env.pictures.Add("brd002", 4, 4, 1);
  int b304 = env.pictures.Add("brd304", 4, 4, 1);
  Tqe_Form form;
  EXPECT_EQ(form.FramePictures[0], b1);
  EXPECT_EQ(form.FramePictures[4], b2);
  EXPECT_EQ(form.FramePictures[8], -1);
  form.LoadFrameSet3();
  EXPECT_EQ(form.FramePictures[2], b304);
}

TEST(Form, StreamRoundTripReloadsLabelAndEditorChildren) {
  testkit::UiTestEnv env(false);
  Tqe_Form form;
  form.SetBounds(10, 20, 100, 80);
  auto* label = new Tqe_Label(&form);
  label->SetCaption("名字");
  label->SetShowHint(true);
  label->SetHint("hint");
  auto* editor = new Tqe_Editor(&form);
  editor->SetBounds(5, 6, 70, 20);
  new Tqe_GrBasic(&form);  // a child of no stream kind is not written
  plat::ByteWriter out;
  form.SaveToStream(out);

  Tqe_Form loaded;
  plat::ByteReader in(out.Str());
  loaded.LoadFromStream(in);
  EXPECT_FALSE(in.Failed());
  EXPECT_TRUE(in.AtEnd());
  ASSERT_EQ(loaded.ChildCount, 2);
  auto* l = dynamic_cast<Tqe_Label*>(loaded.Children.Get(0));
  auto* e = dynamic_cast<Tqe_Editor*>(loaded.Children.Get(1));
  ASSERT_TRUE(l && e);
  EXPECT_EQ(l->Caption, "名字");
  EXPECT_EQ(l->Hint, "hint");
  EXPECT_EQ(e->Width, 70);
  EXPECT_EQ(loaded.Height, 80);

  // Every cut of the stream loads without reading past its end.
  for (size_t n = 0; n < out.Size(); ++n) {
    Tqe_Form part;
    plat::ByteReader r(std::string_view(out.Str()).substr(0, n));
    part.LoadFromStream(r);
    EXPECT_LE(part.ChildCount, 2);
  }
}

TEST(Form, StreamWithHugeLengthsIsRefused) {
  plat::ByteWriter w;
  w.Zeros(9 * 4 + 6).U32(0xFFFFFFF0u).U8(0);
  Tqe_Form f;
  plat::ByteReader r(w.Str());
  f.LoadFromStream(r);
  EXPECT_TRUE(r.Failed());
  EXPECT_TRUE(f.Caption.empty());
  EXPECT_EQ(f.ChildCount, 0);
}

}  // namespace
