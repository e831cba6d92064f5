#pragma once

#include "DessinControles.h"
#include "GeometrieGroupes.h"

#include <QGroupBox>
#include <QPointer>

#include <functional>

class TPersoCheckBox;

/// Group box drawn by the program: 13 frame styles, the caption placed on the top line (bold by
/// default), and an optional check box in place of the caption whose state (CaptionChecked)
/// enables or disables everything inside the group. Qt's own checkable title is not used.
class TCustomPersoGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit TCustomPersoGroupBox(QWidget* parent = nullptr);

    /// The caption: the caption check box's text while there is one.
    QString Caption() const;
    void SetCaption(const QString& caption);
    TCaptionAlign CaptionAlign() const { return FCaptionAlign; }
    void SetCaptionAlign(TCaptionAlign valeur);
    bool CaptionBold() const { return FCaptionBold; }
    void SetCaptionBold(bool valeur);
    bool CaptionItalic() const { return FCaptionItalic; }
    void SetCaptionItalic(bool valeur);
    int CaptionIdent() const { return FCaptionIdent; }
    void SetCaptionIdent(int valeur);
    bool CaptionCheckBox() const { return FCaptionCheckBox; }
    void SetCaptionCheckBox(bool valeur);
    bool CaptionChecked() const { return FCaptionChecked; }
    /// Stores the state, gives it to the caption check box and enables or disables the contents.
    /// A change of the check box's state runs its click handling exactly as a user's click does:
    /// OnAcceptCheckClick may change the state, then OnCheckClick.
    void SetCaptionChecked(bool valeur);
    TStyleFrame StyleFrame() const { return FStyleFrame; }
    void SetStyleFrame(TStyleFrame valeur);
    /// Corner diameter of the rounded styles, 10 to 60.
    int FrameRadius() const { return FFrameRadius; }
    void SetFrameRadius(int valeur);
    QColor ColorLineFrame() const { return FColorLineFrame; }
    void SetColorLineFrame(const QColor& valeur) { ChangerApparence(this, FColorLineFrame, valeur); }
    /// The group's colour: its own, or its parent's (the button face when no parent sets one).
    QColor Color() const;
    void SetColor(const QColor& couleur);
    /// The caption check box, present while CaptionCheckBox is set (named after the group + "_CheckBox").
    TPersoCheckBox* ControlCheckBox() const { return FControlCheckBox; }

    /// The caption check box was clicked (sender: the group).
    std::function<void(QObject* Sender)> OnCheckClick;
    /// May change or veto the new state of the caption check box (sender: the group).
    std::function<void(QObject* Sender, bool& Checked)> OnAcceptCheckClick;

    /// The font the caption is drawn with: the group's, bold and italic as asked.
    QFont PoliceLegende() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void ClicCaseLegende(bool coche);
    void ActiverContenu();
    void PlacerCaseLegende();
    void StylerLegende();
    void DessinerLegende(QPainter& p, const TRectBornes& rect, const QFont& police);

    QPointer<TPersoCheckBox> FControlCheckBox;
    TStyleFrame FStyleFrame = sgRound3DLowered;
    TCaptionAlign FCaptionAlign = caLeft;
    bool FCaptionBold = true;
    bool FCaptionItalic = false;
    bool FCaptionCheckBox = false;
    bool FCaptionChecked = true;
    int FCaptionIdent = 5;
    int FFrameRadius = 14;
    QColor FColorLineFrame;
    QString FCaption;
};

class TPersoGroupBox : public TCustomPersoGroupBox
{
    Q_OBJECT

public:
    using TCustomPersoGroupBox::TCustomPersoGroupBox;
};
