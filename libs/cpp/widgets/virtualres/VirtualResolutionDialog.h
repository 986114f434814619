#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QSize>
#include <QVector>

class QComboBox;
class QSlider;
class QSpinBox;

namespace QZWidgets {

// Preset screen sizes on a slider, and the chosen size in two spin boxes
// that also take any size typed in.
class ResolutionSetupWidget : public QGroupBox
{
    Q_OBJECT
public:
    explicit ResolutionSetupWidget(QWidget* parent = nullptr);

    void addResolution(int width, int height);
    QSize resolution() const;
    int presetCount() const { return m_widths.size(); }

    QSlider* slider() const { return m_slider; }
    QSpinBox* widthBox() const { return m_width; }
    QSpinBox* heightBox() const { return m_height; }

signals:
    void resolutionChanged(QSize size);

private slots:
    void slotValueChanged(int n);

private:
    QVector<int> m_widths;
    QVector<int> m_heights;
    QSlider* m_slider = nullptr;
    QSpinBox* m_width = nullptr;
    QSpinBox* m_height = nullptr;
};

// Chooses between showing the content normally and at a virtual screen
// size. Only Apply hands the choice on; Ok closes without it.
class VirtualResolutionDialog : public QDialog
{
    Q_OBJECT
public:
    enum Mode { VirtualResolutionMode = 0, NormalMode = 1 };
    Q_ENUM(Mode)

    explicit VirtualResolutionDialog(QWidget* parent = nullptr);

    Mode mode() const;
    QSize resolution() const;

    QComboBox* modeBox() const { return m_mode; }
    ResolutionSetupWidget* resolutionBox() const { return m_resolution; }
    ResolutionSetupWidget* windowSizeBox() const { return m_windowSize; }

signals:
    void virtualResolutionChanged(QSize size);
    void changeVirtualResolution(QSize size);
    void changeSettings();

private slots:
    void slotApply();
    void slotModeChanged(int index);

private:
    QComboBox* m_mode = nullptr;
    ResolutionSetupWidget* m_resolution = nullptr;
    ResolutionSetupWidget* m_windowSize = nullptr;
};

} // namespace QZWidgets
