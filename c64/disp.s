; Object displayer: shows the object's sprites as the Browser draws them, with the object's corner at the top-left
; corner of the text screen. Up to 8 sprites are set once a frame; more are shared out over the 8 hardware sprites by
; a raster-interrupt multiplexer. A key press switches the sprites off, gives the interrupt back and returns to BASIC.
;
; Data behind the program (placed there by the export):
;   $1AFF count, $1B00 colour pairs (colour 2 * 16 + colour 3), $1C00 colour + $80 for multicolour,
;   $1D00 X, $1E00 Y (both relative to the object's corner), $1F00 bank slots (unused here), $2000 + 64i sprite i.
;
; Multiplexer: the sprites are put in top-to-bottom order; the j-th one uses hardware sprite j mod 8. An interrupt
; SetupLines raster lines above a sprite's top sets it up, with every further sprite whose top is at most
; SetupLines + 2 lines below the raster, one after another (about 141 cycles each; the Y register last). A set-up
; can so begin SetupLines + 2 lines above its sprite's top: the sprite shows cleanly when it starts at least
; 21 + SetupLines + 3 lines below the top of the (j-8)-th one, which is the last sprite that hardware sprite showed.
; SetupLines gives 4 set-ups time under 4 shown sprites and bad lines before the raster reaches their common top.
; Only the first 128 sprites are shown: they are the ones whose data lies below $4000, inside the VIC's bank.

Count      = $1AFF
Pairs      = $1B00
ColourMode = $1C00
XTable     = $1D00
YTable     = $1E00

Order      = $0340          ; object sprite numbers in top-to-bottom order (cassette buffer, 128 bytes)
Next       = $FB            ; the next sprite (in Order) the interrupt sets up
Shown      = $FC            ; number of sprites shown, at most 128
Scan       = $FD            ; Y value searched while sorting
SpriteBit        = $FE            ; 1 << hardware sprite

SetupLines = 16             ; a sprite is set up this many raster lines above its top
ScreenX    = 24             ; sprite position of the text screen's top-left pixel
ScreenY    = 50

.include "kernal.inc"

.segment "LOADADDR"
        .word   $1A00

.segment "CODE"
start:
        lda     #147                    ; clear the screen
        jsr     CHROUT
        lda     Count
        bpl     :+
        lda     #128
:       sta     Shown

        ; $D025/$D026 from the first multicolour sprite: %01 shows colour 3 (low nibble), %11 colour 2 (high)
        tay
pairs:  dey
        bmi     sort
        lda     ColourMode,y
        bpl     pairs
        lda     Pairs,y
        sta     $D025
        lsr
        lsr
        lsr
        lsr
        sta     $D026
        bpl     pairs                   ; always

        ; top-to-bottom order: every Y value in turn, every sprite with that Y
sort:   ldx     #0
        stx     Scan
scanY:  ldy     Shown
scanI:  dey
        bmi     nextY
        lda     YTable,y
        cmp     Scan
        bne     scanI
        tya
        sta     Order,x
        inx
        bne     scanI                   ; always
nextY:  inc     Scan
        bne     scanY

        ; the raster interrupt instead of the CIA one: with the CIA off and acknowledged and the raster interrupt
        ; not yet on, nothing can interrupt while the vector changes. Its first call, at line 0, starts a frame.
        stx     Next                    ; = Shown: the first call ends a frame
        TakeInterrupt irq
        lda     #0
        sta     $D015
        sta     $D012
        RasterUntilKey

; Sets up every sprite whose turn has come, then asks for the line of the next one. After the last sprite of the
; frame it asks for line 0 and lets the KERNAL scan the keyboard.
irq:    asl     $D019
        ldx     Next
check:  cpx     Shown
        bcc     due
        ldx     #0
        stx     Next
        stx     $D012
        inx
        stx     SpriteBit
        jmp     KernalIrq

due:    ldy     Order,x                 ; C = 0
        lda     YTable,y
        adc     #ScreenY - SetupLines - 3
        cmp     $D012
        bcs     later                   ; its line is 3 or more lines away: wait for it
        adc     #SetupLines + 3         ; C = 0: the sprite's Y register
        pha

        txa
        and     #7
        tax                             ; X = hardware sprite
        lda     ColourMode,y
        sta     $D027,x
        asl                             ; C = multicolour
        lda     $D01C
        ora     SpriteBit
        bcs     :+
        eor     SpriteBit
:       sta     $D01C
        tya
        ora     #$80                    ; pointer: $2000 + 64i
        sta     $07F8,x
        lda     $D015
        ora     SpriteBit
        sta     $D015
        txa
        asl
        tax                             ; X = 2 * hardware sprite, C = 0
        lda     XTable,y
        adc     #ScreenX
        sta     $D000,x
        lda     $D010                   ; C = ninth bit of X
        ora     SpriteBit
        bcs     :+
        eor     SpriteBit
:       sta     $D010
        pla
        sta     $D001,x
        asl     SpriteBit               ; the next hardware sprite's bit
        bne     :+
        rol     SpriteBit
:       inc     Next
        ldx     Next
        bne     check                   ; always

later:  adc     #2                      ; C = 1: the set-up line
        sta     $D012
        jmp     IrqReturn
