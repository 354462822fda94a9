@echo off
rem Flashes a firmware file into the KQ.
rem The editor starts it as: start cmd /k "bin\update_firmware.bat", and hands over the firmware in two
rem environment variables instead of on the command line: KQ_FIRMWARE_NAME, the file's name without folder
rem and extension, and KQ_FIRMWARE_FILE, its whole path. Their values are used only through delayed
rem expansion (!NAME!), which takes place after cmd has parsed the line, so no character of a file name
rem (such as & | < > ^ % ! or a quote) can end the argument or start another command. The format letter
rem ":i" ends the operation, since avrdude takes the text after the last colon as the format and every
rem Windows path holds one (C:\...).
setlocal DisableDelayedExpansion
rem avrdude and its configuration come from avr\bin beside the editor when they are there,
rem else avrdude is taken from the PATH with its own configuration.
set "AVRDUDE=avrdude"
set "AVRCONF="
if exist "%~dp0..\avr\bin\avrdude.exe" set "AVRDUDE=%~dp0..\avr\bin\avrdude.exe"
if exist "%~dp0..\avr\bin\avrdude.conf" set "AVRCONF=%~dp0..\avr\bin\avrdude.conf"

setlocal EnableDelayedExpansion
if not defined KQ_FIRMWARE_FILE (
    echo No firmware file was given.
    exit /b 1
)
echo Flashing the firmware !KQ_FIRMWARE_NAME! into the KQ. Do not unplug the KQ until this has finished.
echo.
if defined AVRCONF (
    "!AVRDUDE!" -C "!AVRCONF!" -p m1284p -P usb -c usbasp -U "flash:w:!KQ_FIRMWARE_FILE!:i"
) else (
    "!AVRDUDE!" -p m1284p -P usb -c usbasp -U "flash:w:!KQ_FIRMWARE_FILE!:i"
)
if errorlevel 1 (
    echo.
    echo The firmware update failed: see avrdude's messages above. Run it again before using the KQ.
) else (
    echo.
    echo The firmware was flashed and checked.
)
endlocal
endlocal
